/*
 * Turns text, with or without mark-up, into one texture per owner and draws it aligned in a box.
 * The text becomes runs of one style, wrapRuns() sets them into lines of pieces, and build()
 * renders the pieces into one surface, switching fonts where a letter needs another. Measuring and
 * rendering share fontSpans() and spanWidth(), so pieces land where the measuring put them.
 * lookup() rebuilds a texture when its key changes, and sweep() frees the texts that nobody asked
 * for since the sweep before.
 */
#include "engine/render/text_painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace bk {

namespace {

// Stays in the font of the letter before it: joiners, variation selectors, skin tones,
// combining accents, tag letters of flags.
bool joinsPrevious(char32_t c) {
    // Looked up alone, such a code point could come from another font, and the emoji or accented
    // letter it belongs to would be torn into two spans.
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3 ||
           (c >= 0xE0020 && c <= 0xE007F) || (c >= 0x0300 && c <= 0x036F);
}

// The code point at i (advancing i past it); a broken sequence counts as U+FFFD.
char32_t decodeAt(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The top bits of the first byte tell how many bytes follow: 110 one, 1110 two, 11110 three.
    // Anything else above 0x7F cannot start a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text is given up one byte at a time. Each path moves i
    // on by at least one, so loops over a text come to an end.
    if (extra < 0 || i + std::size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the first byte. For E2 82 AC it leaves 2, and the two
    // following bytes add six bits each, giving U+20AC.
    char32_t c = extra == 0 ? b : char32_t(b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + std::size_t(k)) & 0xC0) != 0x80) {
            // Stops at the offending byte, which may itself start the next character.
            i += std::size_t(k);
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + std::size_t(k)) & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return c;
}

// A stretch of text in one font, and how much it is scaled to sit in the line (a colour emoji
// font has only large fixed sizes).
struct FontSpan {
    TTF_Font* font;
    std::string text;
    float scale = 1;
};

// Splits the text wherever the font changes. The result is empty when the base font cannot be had,
// so such text measures 0 wide.
std::vector<FontSpan> fontSpans(FontLibrary& fonts, bool bold, int pixelSize, std::string_view text) {
    std::vector<FontSpan> spans;
    TTF_Font* base = fonts.font(bold, pixelSize);
    if (!base) return spans;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        char32_t c = decodeAt(text, i);
        TTF_Font* font = spans.empty() || !joinsPrevious(c) ? fonts.fontFor(bold, pixelSize, c) : spans.back().font;
        if (spans.empty() || spans.back().font != font) spans.push_back({font, {}});
        // The original bytes are copied, not the decoded code point, so a broken sequence reaches
        // the font library as it was.
        spans.back().text.append(text.substr(start, i - start));
    }
    int want = TTF_FontHeight(base);
    for (FontSpan& span : spans) {
        int has = TTF_FontHeight(span.font);
        // Only fonts taller than the base font are scaled, and only down: a height of 120 in a
        // line of 30 gives 0.25.
        if (span.font != base && has > want && has > 0) span.scale = float(want) / float(has);
    }
    return spans;
}

int spanWidth(const FontSpan& span) {
    int w = 0, h = 0;
    if (span.text.empty() || TTF_SizeUTF8(span.font, span.text.c_str(), &w, &h) != 0) return 0;
    // Rounded to the nearest pixel: 137 at a scale of 0.25 is 34.25 and gives 34. build() advances
    // by this same number.
    return int(float(w) * span.scale + 0.5f);
}

int measure(FontLibrary& fonts, const TextRun& style, std::string_view text, int pixelSize) {
    int w = 0;
    for (const FontSpan& span : fontSpans(fonts, style.bold, pixelSize, text)) w += spanWidth(span);
    return w;
}

// The span's glyphs at the size they take in the line.
SDL_Surface* renderSpan(const FontSpan& span, SDL_Color fg) {
    // The caller owns the returned surface and must free it; null means that rendering or scaling
    // failed.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(span.font, span.text.c_str(), fg);
    if (!glyphs || span.scale >= 1) return glyphs;
    int w = std::max(1, int(float(glyphs->w) * span.scale + 0.5f)), h = std::max(1, int(float(glyphs->h) * span.scale + 0.5f));
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* source = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!small || !source) {
        if (small) SDL_FreeSurface(small);
        if (source) SDL_FreeSurface(source);
        return nullptr;
    }
    // Without this the blit would blend the glyphs onto the empty surface instead of copying their
    // alpha.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect to{0, 0, w, h};
    SDL_BlitScaled(source, nullptr, small, &to);
    SDL_FreeSurface(source);
    return small;
}

enum class TokenKind { Word, Space, Newline };
struct Token {
    TokenKind kind;
    std::string_view text;
    const TextRun* run;
};

// Splits runs into words, stretches of spaces and single newlines: two words with two spaces
// between them give three tokens. Tokens point into `runs`, which must outlive them. A word whose
// style changes midway becomes two tokens, and a line may break between them.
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

// Joins text to the last piece when the style is the same, so words and the spaces between them
// are rendered in one go. Position and width stay 0 until wrapRuns() fills them in at its end.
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
        // Rows and columns outside the block are skipped, so a glyph reaching past the edge is cut
        // off there.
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

// Fills lines word by word; a maxWidth of 0 breaks at newlines alone. There is at least one line,
// and an empty one stays in the result, so blank lines keep their height.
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
        // With maxWidth 100, a line of 70, a space of 5 and a word of 30 make 105, so the word
        // moves down and the space is dropped. A word too wide for an empty line is placed there
        // anyway and sticks out.
        if (maxWidth > 0 && !line.pieces.empty() && line.width + sw + w > maxWidth) {
            lines.emplace_back();
            wrapped = true;
            pendingSpace = nullptr;
            sw = 0;
        }
        // Fetched again because emplace_back() may have moved the lines in memory, leaving `line`
        // invalid.
        TextLine& target = lines.back();
        if (pendingSpace) addPiece(target, *pendingSpace->run, pendingSpace->text);
        addPiece(target, *t.run, t.text);
        target.width += sw + w;
        pendingSpace = nullptr;
    }
    for (TextLine& line : lines) {
        // Measured again piece by piece, since joined text can differ a little in width from the
        // sum of its words, and the pieces must follow each other exactly as they are rendered.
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
    // The style's alpha is applied when drawing, so a text that fades keeps its texture.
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
    // The result then has no texture, but lookup() stores it under its key, so the attempt is not
    // repeated for the same text.
    if (c.w <= 0 || c.h <= 0) return c;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return c;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        // In a block 100 wide, a line of 60 starts at 0, 40 or 20 for left, right or centre.
        int left = style.align == HAlign::Left ? 0 : style.align == HAlign::Right ? c.w - line.width : (c.w - line.width) / 2;
        for (const TextPiece& p : line.pieces) {
            if (p.run.text.empty()) continue;
            SDL_Color fg{p.run.color.r, p.run.color.g, p.run.color.b, 255};
            int x = left + p.x;
            for (const FontSpan& span : fontSpans(fonts_, p.run.bold, style.pixelSize, p.run.text)) {
                SDL_Surface* glyphs = renderSpan(span, fg);
                if (glyphs) {
                    // A shrunk span is centred in the height of the line; the others start at its
                    // top.
                    int y = int(i) * skip + (span.scale < 1 ? (skip - glyphs->h) / 2 : 0);
                    composite(glyphs, block, x, y);
                    SDL_FreeSurface(glyphs);
                }
                // Advances even when a span could not be rendered, so the rest of the line keeps
                // its measured place.
                x += spanWidth(span);
            }
        }
    }
    c.texture = SDL_CreateTextureFromSurface(target_, block);
    SDL_FreeSurface(block);
    if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    return c;
}

const TextPainter::Cached* TextPainter::lookup(const void* owner, std::string_view text, const TextStyle& style,
                                               const SDL_FRect& box) {
    // Returns before the entry is marked as used, so a text that turned empty or fully transparent
    // loses its texture at the next sweep.
    if (text.empty() || style.color.a == 0 || style.pixelSize <= 0) return nullptr;
    // At least 1, because 0 would turn wrapping off.
    int wrapWidth = style.wrap ? std::max(1, int(std::floor(box.w))) : 0;
    std::string key;
    key.reserve(text.size() + 32);
    key.append(text);
    key.push_back('\0');
    // Holds what changes the pixels. Alpha, vertical alignment and the height of the box are left
    // out, since they act when the texture is placed or drawn.
    key += std::to_string(style.pixelSize) + ' ' + std::to_string(wrapWidth) + ' ' + char('0' + int(style.align)) +
           char('0' + style.bold) + char('0' + style.markup) + ' ' + std::to_string(style.color.r) + ',' +
           std::to_string(style.color.g) + ',' + std::to_string(style.color.b);
    Cached& c = cache_[owner];
    // A new owner starts with an empty key, which cannot match, so its text is built here. An
    // owner has one texture, and a changed text replaces it.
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
    // On whole pixels and at the texture's own size the copy is not resampled. A text 41 wide
    // centred in a box 100 wide at x 10 would start at 39.5 and starts at 40.
    return {std::round(x), std::round(y), float(c.w), float(c.h)};
}

// Tells where draw() would put the text without drawing it. It builds the texture if needed and
// marks it as used, so a draw() that follows finds it ready.
SDL_FRect TextPainter::place(const void* owner, std::string_view text, const TextStyle& style, const SDL_FRect& box) {
    const Cached* c = lookup(owner, text, style, box);
    return c ? aligned(*c, style, box) : SDL_FRect{box.x, box.y, 0, 0};
}

SDL_FRect TextPainter::draw(const void* owner, std::string_view text, const TextStyle& style, const SDL_FRect& box) {
    const Cached* c = lookup(owner, text, style, box);
    if (!c) return {box.x, box.y, 0, 0};
    SDL_FRect dst = aligned(*c, style, box);
    // Set before each copy, because the texture keeps the alpha of its last drawing.
    SDL_SetTextureAlphaMod(c->texture, style.color.a);
    SDL_RenderCopyF(target_, c->texture, nullptr, &dst);
    return dst;
}

// Takes the text as one line as it stands: mark-up is not parsed and nothing is wrapped. The bk::
// is needed because this method hides the free function of the same name.
int TextPainter::measure(std::string_view text, const TextStyle& style) {
    return bk::measure(fonts_, TextRun{std::string(), style.bold, style.color}, text, style.pixelSize);
}

// Carries a text over the next sweep without drawing or checking it; an owner with no entry is
// ignored.
void TextPainter::keep(const void* owner) {
    if (auto it = cache_.find(owner); it != cache_.end()) it->second.lastUsed = sweep_;
}

void TextPainter::sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry carries the number of the round it was last used in. In round 7 those marked 7
        // stay and those marked 6 go; then round 8 begins, and each text has to be used or kept
        // anew.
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
