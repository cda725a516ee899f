// The lifeForm save block every person and animal writes first.
#include <cstring>

#include "fuzz_support.h"
#include "world/life_form.h"

namespace {
class person : public gc::lifeForm {
  public:
    void kindName(char* buffer, std::size_t size) const override {
        if (size > 0) std::strncpy(buffer, "Person", size - 1);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::checkRoundTrip<person>(
        data, size, [](person& p, imageReader& in) { return p.loadLifeForm(in); },
        [](const person& p, imageWriter& out) { p.saveLifeForm(out); });
    return 0;
}
