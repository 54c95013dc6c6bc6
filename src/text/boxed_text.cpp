/*
 * Lays a text out inside a box and draws it glyph by glyph, with an optional highlighted range.
 * One loop walks the bytes with `i` and the codepoints with `k`. Under word wrap it runs over each
 * line twice: measuring finds the line's last byte, then sends `i` back to the line's start for
 * drawing. The plain variant calls the full one with an empty selection.
 */
#include "text/font.h"
#include "text/utf8.h"
#include "utils/colors.h"

#include <cstdint>

using namespace zorvik;

namespace {

bool isBlank(int codepoint) { return codepoint == ' ' || codepoint == '\t'; }

} // namespace

// With word wrap, each line is first measured up to the blank after which it must break, and then drawn from
// the same bytes; without it, a line breaks at the glyph that would cross the box's right edge.
void DrawTextRecEx(Font font, const char* text, Rectangle rec, float fontSize, float spacing, bool wrapWords,
                   Color tint, int selectionStart, int selectionLength, Color selectionTint, Color selectionBackTint)
{
    const int length = static_cast<int>(TextLength(text));
    if (length == 0 || !canDraw(font)) return;
    const float scale = fontSize / static_cast<float>(font.baseSize);
    const int lineStep = lineAdvance(font.baseSize, scale);
    const float lineHeight = static_cast<float>(font.baseSize) * scale;
    GlyphFinder finder(font);

    enum { Measure, Draw } state = wrapWords ? Measure : Draw;
    float offsetX = 0;
    int64_t offsetY = 0; // wide enough for any number of lines at the largest step
    // startLine and lastK name what lies just before a line, so -1 stands for the text's start and
    // the loop's own increment goes on to 0.
    int startLine = -1, endLine = -1, lastK = -1;
    // Moved by the glyphs each line takes back, so kept wide enough for any start a caller gives.
    int64_t firstSelected = selectionStart;
    const auto advanceLine = [&] {
        offsetY += lineStep;
        offsetX = 0;
    };

    for (int i = 0, k = 0; i < length; i++, k++) {
        const auto [codepoint, bytes] = decodeCodepoint(text + i);
        const int index = finder.find(codepoint);
        i += bytes - 1;

        int glyphWidth = codepoint == '\n' ? 0 : toInt(advanceOf(font, index, scale) + spacing);

        if (state == Measure) {
            if (isBlank(codepoint) || codepoint == '\n') endLine = i;
            bool toDraw = false;
            if (offsetX + static_cast<float>(glyphWidth) + 1 >= rec.width) {
                // With no earlier blank to break after, or when the blank itself crosses the edge,
                // the line ends before this glyph, so a word longer than the box is split.
                if (endLine < 1 || endLine == i) endLine = i - bytes;
                if (startLine + bytes == endLine) endLine = i - bytes;
                toDraw = true;
            } else if (i + 1 == length) {
                endLine = i;
                toDraw = true;
            } else if (codepoint == '\n') {
                toDraw = true;
            }
            if (toDraw) {
                state = Draw;
                offsetX = 0;
                i = startLine;
                glyphWidth = 0;
                const int lineStartK = lastK;
                lastK = k - 1;
                k = lineStartK;
            }
        } else {
            if (codepoint == '\n') {
                if (!wrapWords) advanceLine();
            } else {
                if (!wrapWords && offsetX + static_cast<float>(glyphWidth) + 1 >= rec.width) advanceLine();
                // This leaves the loop, not just the line: the first line that would pass the
                // bottom edge ends the whole text.
                if (static_cast<float>(offsetY) + static_cast<float>(toInt(lineHeight)) > rec.height) break;
                const bool selected = firstSelected >= 0 && k >= firstSelected && k < firstSelected + selectionLength;
                if (selected)
                    DrawRectangleRec({rec.x + offsetX - 1, rec.y + static_cast<float>(offsetY),
                                      static_cast<float>(glyphWidth), lineHeight},
                                     selectionBackTint);
                if (!isBlank(codepoint))
                    drawGlyphAtPen(font, index, rec.x + offsetX, rec.y + static_cast<float>(offsetY), scale,
                                   selected ? selectionTint : tint);
            }
            if (wrapWords && i == endLine) {
                advanceLine();
                startLine = endLine;
                endLine = -1;
                glyphWidth = 0;
                // Measuring had counted past the end of this line, and `k` goes on from there, so
                // the selection's start moves by the same amount. If "one two" crosses the edge at
                // w, lastK is 4 and the line ends at the blank, 3: both shift by 1, and t is
                // compared as 5 instead of 4.
                firstSelected += lastK - k;
                k = lastK;
                state = Measure;
            }
        }
        offsetX += static_cast<float>(glyphWidth);
    }
}

void DrawTextRec(Font font, const char* text, Rectangle rec, float fontSize, float spacing, bool wrapWords, Color tint)
{
    // A length of 0 makes the selected range empty, so neither selection tint is used.
    DrawTextRecEx(font, text, rec, fontSize, spacing, wrapWords, tint, 0, 0, kWhite, kWhite);
}
