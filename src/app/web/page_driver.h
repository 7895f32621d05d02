#pragma once
// The automation driver in the page: window.bajkolin.run("state ...") runs one driver line
// on the page's app and answers what headless would print.

namespace bk {

class App;

// Once the app is made; before it, the page's calls answer that it has not started.
void InstallPageDriver(App& app);

}  // namespace bk
