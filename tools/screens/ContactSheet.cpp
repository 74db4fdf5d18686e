// contact_sheet OUT.png COLUMNS SHOT.png...: the shots, each shrunk to a quarter of its size, in
// rows of COLUMNS on a dark ground, in the order given.
#include "PictureDiff.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kShrink = 4;     // each side of a shot is divided by this
constexpr int kGap = 6;        // points between the shots
constexpr uint8_t kGround = 24;

// Pastes the shot shrunk by averaging kShrink x kShrink blocks, its top-left corner at (x, y).
void paste(const engine::Image& shot, engine::Image& sheet, int x, int y)
{
    for (int row = 0; row < shot.height / kShrink; ++row)
        for (int col = 0; col < shot.width / kShrink; ++col)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy)
                    for (int dx = 0; dx < kShrink; ++dx)
                        sum += shot.rgba[((row * kShrink + dy) * shot.width + col * kShrink + dx) * 4 + c];
                sheet.rgba[((y + row) * sheet.width + x + col) * 4 + c] = static_cast<uint8_t>(sum / (kShrink * kShrink));
            }
}

} // namespace

int main(int argc, char** argv)
{
    const int columns = argc > 2 ? std::atoi(argv[2]) : 0;
    if (argc < 4 || columns < 1) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS SHOT.png...\n");
        return 2;
    }
    std::vector<engine::Image> shots;
    for (int i = 3; i < argc; ++i) {
        engine::Image shot;
        if (!screens::loadPicture(argv[i], shot)) {
            std::fprintf(stderr, "contact_sheet: %s: not a picture\n", argv[i]);
            return 1;
        }
        shots.push_back(std::move(shot));
    }
    const int cellW = shots[0].width / kShrink, cellH = shots[0].height / kShrink;
    const int count = static_cast<int>(shots.size());
    const int rows = (count + columns - 1) / columns;
    engine::Image sheet;
    sheet.width = kGap + columns * (cellW + kGap);
    sheet.height = kGap + rows * (cellH + kGap);
    sheet.rgba.assign(std::size_t(sheet.width) * sheet.height * 4, kGround);
    for (std::size_t i = 3; i < sheet.rgba.size(); i += 4)
        sheet.rgba[i] = 255;
    for (int i = 0; i < count; ++i) {
        if (shots[i].width / kShrink != cellW || shots[i].height / kShrink != cellH) {
            std::fprintf(stderr, "contact_sheet: %s is not the size of the first shot\n", argv[3 + i]);
            return 1;
        }
        paste(shots[i], sheet, kGap + (i % columns) * (cellW + kGap), kGap + (i / columns) * (cellH + kGap));
    }
    if (!engine::writePng(argv[1], sheet)) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
