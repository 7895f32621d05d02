// Touches with several fingers at once through the DevTools protocol (Playwright's
// touchscreen taps with one finger only).
export async function touchPoints(page, points, { holdFrames = 2 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const touchPoints = points.map((p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  // Held across a few animation frames so a frame loop sees the fingers down together.
  for (let i = 0; i < holdFrames; ++i) await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
