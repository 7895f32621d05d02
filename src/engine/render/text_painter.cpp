#include "engine/render/text_painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace bk {

namespace {

int measure(FontLibrary& fonts, const TextRun& style, std::string_view text, int pixelSize) {
    TTF_Font* font = fonts.font(style.bold, pixelSize);
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

enum class TokenKind { Word, Space, Newline };
struct Token {
    TokenKind kind;
    std::string_view text;
    const TextRun* run;
};

std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        std::string_view s = run.text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({TokenKind::Newline, s.substr(i, 1), &run});
                ++i;
                continue;
            }
            bool space = s[i] == ' ';
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            tokens.push_back({space ? TokenKind::Space : TokenKind::Word, s.substr(i, j - i), &run});
            i = j;
        }
    }
    return tokens;
}

void addPiece(TextLine& line, const TextRun& style, std::string_view text) {
    if (line.pieces.empty() || line.pieces.back().run.bold != style.bold || line.pieces.back().run.color != style.color) {
        line.pieces.push_back({TextRun{std::string(), style.bold, style.color}, 0, 0});
    }
    line.pieces.back().run.text += text;
}

// Keeps the more opaque pixel of the two: glyphs of neighbouring runs may overlap a little.
void composite(SDL_Surface* piece, SDL_Surface* block, int dx, int dy) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(piece, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    for (int y = 0; y < src->h; ++y) {
        int by = dy + y;
        if (by < 0 || by >= block->h) continue;
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + by * block->pitch);
        for (int x = 0; x < src->w; ++x) {
            int bx = dx + x;
            if (bx < 0 || bx >= block->w) continue;
            if ((s[x] >> 24) > (d[bx] >> 24)) d[bx] = s[x];
        }
    }
    SDL_FreeSurface(src);
}

}  // namespace

std::vector<TextLine> wrapRuns(const std::vector<TextRun>& runs, int maxWidth, FontLibrary& fonts, int pixelSize) {
    std::vector<TextLine> lines(1);
    const Token* pendingSpace = nullptr;
    bool wrapped = false;
    for (const Token& t : tokenize(runs)) {
        TextLine& line = lines.back();
        if (t.kind == TokenKind::Newline) {
            lines.emplace_back();
            pendingSpace = nullptr;
            wrapped = false;
            continue;
        }
        if (t.kind == TokenKind::Space) {
            // Spaces at a wrapped line's start vanish; elsewhere they wait for the next word.
            if (!(line.pieces.empty() && wrapped)) pendingSpace = &t;
            continue;
        }
        int w = measure(fonts, *t.run, t.text, pixelSize);
        int sw = pendingSpace ? measure(fonts, *pendingSpace->run, pendingSpace->text, pixelSize) : 0;
        if (maxWidth > 0 && !line.pieces.empty() && line.width + sw + w > maxWidth) {
            lines.emplace_back();
            wrapped = true;
            pendingSpace = nullptr;
            sw = 0;
        }
        TextLine& target = lines.back();
        if (pendingSpace) addPiece(target, *pendingSpace->run, pendingSpace->text);
        addPiece(target, *t.run, t.text);
        target.width += sw + w;
        pendingSpace = nullptr;
    }
    for (TextLine& line : lines) {
        line.width = 0;
        for (TextPiece& p : line.pieces) {
            p.x = line.width;
            p.width = measure(fonts, p.run, p.run.text, pixelSize);
            line.width += p.width;
        }
    }
    return lines;
}

TextPainter::TextPainter(SDL_Renderer* target, FontLibrary& fonts) : target_(target), fonts_(fonts) {}

TextPainter::~TextPainter() {
    for (auto& [key, c] : cache_) {
        if (c.texture) SDL_DestroyTexture(c.texture);
    }
}

TextPainter::Cached TextPainter::build(std::string_view text, const TextStyle& style, int wrapWidth) {
    Color opaque = style.color;
    opaque.a = 255;
    std::vector<TextRun> runs = style.markup ? parseMarkup(text, style.bold, opaque)
                                             : std::vector<TextRun>{{std::string(text), style.bold, opaque}};
    std::vector<TextLine> lines = wrapRuns(runs, wrapWidth, fonts_, style.pixelSize);
    TTF_Font* base = fonts_.font(style.bold, style.pixelSize);
    Cached c;
    if (!base) return c;
    int skip = TTF_FontLineSkip(base);
    for (const TextLine& l : lines) c.w = std::max(c.w, l.width);
    c.h = skip * int(lines.size());
    if (c.w <= 0 || c.h <= 0) return c;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return c;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        int left = style.align == HAlign::Left ? 0 : style.align == HAlign::Right ? c.w - line.width : (c.w - line.width) / 2;
        for (const TextPiece& p : line.pieces) {
            TTF_Font* font = fonts_.font(p.run.bold, style.pixelSize);
            if (!font || p.run.text.empty()) continue;
            SDL_Color fg{p.run.color.r, p.run.color.g, p.run.color.b, 255};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.run.text.c_str(), fg);
            if (!glyphs) continue;
            composite(glyphs, block, left + p.x, int(i) * skip);
            SDL_FreeSurface(glyphs);
        }
    }
    c.texture = SDL_CreateTextureFromSurface(target_, block);
    SDL_FreeSurface(block);
    if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    return c;
}

const TextPainter::Cached* TextPainter::lookup(const void* owner, std::string_view text, const TextStyle& style,
                                               const SDL_FRect& box) {
    if (text.empty() || style.color.a == 0 || style.pixelSize <= 0) return nullptr;
    int wrapWidth = style.wrap ? std::max(1, int(std::floor(box.w))) : 0;
    std::string key;
    key.reserve(text.size() + 32);
    key.append(text);
    key.push_back('\0');
    key += std::to_string(style.pixelSize) + ' ' + std::to_string(wrapWidth) + ' ' + char('0' + int(style.align)) +
           char('0' + style.bold) + char('0' + style.markup) + ' ' + std::to_string(style.color.r) + ',' +
           std::to_string(style.color.g) + ',' + std::to_string(style.color.b);
    Cached& c = cache_[owner];
    if (c.key != key) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c = build(text, style, wrapWidth);
        c.key = std::move(key);
        ++made_;
    }
    c.lastUsed = sweep_;
    return c.texture ? &c : nullptr;
}

SDL_FRect TextPainter::aligned(const Cached& c, const TextStyle& style, const SDL_FRect& box) {
    float x = style.align == HAlign::Left ? box.x : style.align == HAlign::Right ? box.x + box.w - c.w : box.x + (box.w - c.w) / 2;
    float y = style.valign == VAlign::Top ? box.y : style.valign == VAlign::Bottom ? box.y + box.h - c.h : box.y + (box.h - c.h) / 2;
    return {std::round(x), std::round(y), float(c.w), float(c.h)};
}

SDL_FRect TextPainter::place(const void* owner, std::string_view text, const TextStyle& style, const SDL_FRect& box) {
    const Cached* c = lookup(owner, text, style, box);
    return c ? aligned(*c, style, box) : SDL_FRect{box.x, box.y, 0, 0};
}

SDL_FRect TextPainter::draw(const void* owner, std::string_view text, const TextStyle& style, const SDL_FRect& box) {
    const Cached* c = lookup(owner, text, style, box);
    if (!c) return {box.x, box.y, 0, 0};
    SDL_FRect dst = aligned(*c, style, box);
    SDL_SetTextureAlphaMod(c->texture, style.color.a);
    SDL_RenderCopyF(target_, c->texture, nullptr, &dst);
    return dst;
}

int TextPainter::measure(std::string_view text, const TextStyle& style) {
    TTF_Font* font = fonts_.font(style.bold, style.pixelSize);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

void TextPainter::keep(const void* owner) {
    if (auto it = cache_.find(owner); it != cache_.end()) it->second.lastUsed = sweep_;
}

void TextPainter::sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.lastUsed != sweep_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    ++sweep_;
}

}  // namespace bk
