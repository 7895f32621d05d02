/*
 * Builds outlines as lists of points and fills them as triangle fans through SDL. An outline from
 * roundedOutline runs clockwise from the middle of the top edge, and radialPart relies on that
 * order and start when it cuts the outline at a clock angle. fillFan then joins the points to a
 * centre and draws them. The corner texture is made apart from this, pixel by pixel. Nothing is
 * kept between calls.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bk {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Clockwise angle from 12 o'clock (screen y grows downwards), in [0, 2 pi).
float clockAngle(Point c, Point p) {
    // Swapping the arguments and negating y puts zero at the top: a point straight right of c
    // gives a quarter turn. The left half comes out negative and is lifted by a full turn.
    float a = std::atan2(p.x - c.x, -(p.y - c.y));
    return a < 0 ? a + kTwoPi : a;
}

// Where the ray from c at clock angle `angle` crosses the segment a-b.
Point crossing(Point c, float angle, Point a, Point b) {
    float dx = std::sin(angle), dy = -std::cos(angle);
    float ex = b.x - a.x, ey = b.y - a.y;
    float denom = dx * ey - dy * ex;
    if (std::fabs(denom) < 1e-6f) return b;
    // Solves c + t * d = a + s * e for s; the cross product with the ray's direction d removes t.
    // The clamp keeps the result on the segment.
    float s = ((a.x - c.x) * dy - (a.y - c.y) * dx) / denom;
    s = std::clamp(s, 0.0f, 1.0f);
    return {a.x + s * ex, a.y + s * ey};
}

void addArc(std::vector<Point>& out, float cx, float cy, float radius, float from, int segments) {
    for (int i = 0; i <= segments; ++i) {
        // With y growing downwards, a rising angle runs clockwise. Both ends are included, so
        // segments + 1 points are added.
        float a = from + (std::numbers::pi_v<float> / 2) * float(i) / float(segments);
        out.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
}

}  // namespace

std::vector<Point> roundedOutline(const SDL_FRect& r, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    float left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
    std::vector<Point> out{{left + r.w / 2, top}};
    if (radius < 0.5f) {
        out.insert(out.end(), {{right, top}, {right, bottom}, {left, bottom}, {left, top}});
        return out;
    }
    // Larger corners get more steps, within limits: radius 4 gives 3, radius 20 gives 10, radius
    // 40 gives 16.
    int segments = std::clamp(int(radius / 2), 3, 16);
    constexpr float q = std::numbers::pi_v<float> / 2;
    addArc(out, right - radius, top + radius, radius, -q, segments);
    addArc(out, right - radius, bottom - radius, radius, 0, segments);
    addArc(out, left + radius, bottom - radius, radius, q, segments);
    addArc(out, left + radius, top + radius, radius, 2 * q, segments);
    return out;
}

std::vector<Point> radialPart(const std::vector<Point>& outline, Point centre, float fraction) {
    std::vector<Point> out;
    if (outline.empty() || fraction <= 0) return out;
    float limit = std::min(fraction, 1.0f) * kTwoPi;
    out.push_back(outline.front());
    // Walk the outline back to its start; angles grow from 0 to 2 pi along it.
    for (std::size_t i = 1; i <= outline.size(); ++i) {
        Point p = i < outline.size() ? outline[i] : outline.front();
        float a = i < outline.size() ? clockAngle(centre, p) : kTwoPi;
        // A later point straight above the centre has the start's angle, which is already in the
        // list.
        if (a == 0 && i < outline.size()) continue;
        if (a >= limit) {
            // For a 100 x 100 square and fraction 0.25, the corner at an eighth of a turn is kept,
            // the next one lies past the limit, and the cut lands at (100, 50).
            out.push_back(crossing(centre, limit, outline[i - 1], p));
            return out;
        }
        out.push_back(p);
    }
    return out;
}

void fillFan(SDL_Renderer* r, SDL_Texture* texture, Point centre, const std::vector<Point>& points, bool closed,
             const SDL_FRect& uvBox, SDL_Color color) {
    if (points.size() < 2) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size() + 1);
    auto vertex = [&](Point p) {
        SDL_FPoint uv{uvBox.w > 0 ? (p.x - uvBox.x) / uvBox.w : 0, uvBox.h > 0 ? (p.y - uvBox.y) / uvBox.h : 0};
        vertices.push_back({{p.x, p.y}, color, uv});
    };
    vertex(centre);
    for (Point p : points) vertex(p);
    std::vector<int> indices;
    int n = int(points.size());
    indices.reserve(3 * n);
    // Vertex 0 is the centre and the points are 1 to n. Four points give triangles 0 1 2, 0 2 3
    // and 0 3 4; closing adds 0 4 1.
    for (int i = 1; i < n; ++i) indices.insert(indices.end(), {0, i, i + 1});
    if (closed) indices.insert(indices.end(), {0, n, 1});
    SDL_RenderGeometry(r, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

SDL_Texture* makeCornerTexture(SDL_Renderer* r) {
    constexpr int n = 64, samples = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < n; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < n; ++x) {
            // Coverage by the disc centred on the far corner, from 4 x 4 samples.
            int inside = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    float dx = n - (x + (sx + 0.5f) / samples), dy = n - (y + (sy + 0.5f) / samples);
                    inside += dx * dx + dy * dy <= float(n * n);
                }
            }
            Uint32 alpha = Uint32(inside * 255 / (samples * samples));
            // Even fully transparent pixels are white, so filtering between neighbours brings in
            // no dark fringe. Eight of 16 samples inside give alpha 127.
            row[x] = alpha << 24 | 0xFFFFFF;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace bk
