// screen_compare REFERENCE.png DRAWN.png DIFF.png: exits 0 when the drawn screen matches its
// reference within the tolerance; otherwise says by how much, writes the difference picture to
// DIFF.png and exits 1 (2 when a picture is missing or unreadable).
#include "PictureDiff.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: screen_compare REFERENCE.png DRAWN.png DIFF.png\n");
        return 2;
    }
    engine::Image reference, drawn;
    for (const auto& [path, image] : {std::pair {argv[1], &reference}, std::pair {argv[2], &drawn}})
        if (!screens::loadPicture(path, *image)) {
            std::fprintf(stderr, "screen_compare: %s: missing or not a picture\n", path);
            return 2;
        }
    const screens::PictureDiff diff = screens::comparePictures(reference, drawn);
    if (diff.matches())
        return 0;
    if (!diff.sameSize)
        std::fprintf(stderr, "screen_compare: %s is %d x %d, its reference %s %d x %d\n", argv[2], drawn.width,
                     drawn.height, argv[1], reference.width, reference.height);
    std::fprintf(stderr, "screen_compare: %s: %ld pixels off by more than %d (at most %d) from %s; see %s\n", argv[2],
                 diff.differing, screens::kChannelTolerance, diff.largest, argv[1], argv[3]);
    if (!engine::writePng(argv[3], screens::differencePicture(reference, drawn)))
        std::fprintf(stderr, "screen_compare: cannot write %s\n", argv[3]);
    return 1;
}
