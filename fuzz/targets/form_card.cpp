// formCard: the bare 4864-byte image, and the stored card with its race copy
// and references, read against an empty world (no horse, jockey or course).
// The first byte picks the entry: 0 the image, 1 the form book's card, 2 a
// horse's list card.
#include "util/binary_image.h"
#include "world/form_card.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    imageReader in(data + 1, size - 1);
    formCard card;
    if (mode == 0)
        card.loadImage(in);
    else
        card.load(in, mode - 1);
    return 0;
}
