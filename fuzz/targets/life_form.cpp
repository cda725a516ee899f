// The lifeForm save block every person and animal writes first.
#include <cstdlib>
#include <cstring>

#include "util/binary_image.h"
#include "world/life_form.h"

namespace {
class person : public gc::lifeForm {
  public:
    void kindName(char* buffer, std::size_t size) const override {
        if (size > 0) std::strncpy(buffer, "Person", size - 1);
    }
};
}  // namespace

// A refused block ends the input quietly. An accepted one must survive a round trip: what
// saveLifeForm writes from it has to load into a fresh person, or the target aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    imageReader in(data, size);
    person p;
    if (!p.loadLifeForm(in)) return 0;
    imageWriter out;
    p.saveLifeForm(out);
    imageReader again(out.data());
    person copy;
    if (!copy.loadLifeForm(again)) std::abort();
    return 0;
}
