#pragma once
// A horse's last form cards. Kept empty for now: cards are added with the
// form book, and until then a copy is simply another empty list.

#include <memory>

class formCardList {
public:
    std::unique_ptr<formCardList> copy() const { return std::make_unique<formCardList>(); }
};
