#pragma once
// A reference to the engine held for the length of one call.

#include "platform/engine.h"

class engineReference {
  public:
    engineReference() : engine(hgeCreate(engineInterfaceVersion)) {}
    ~engineReference() {
        if (engine) engine->Release();
    }
    engineReference(const engineReference&) = delete;
    engineReference& operator=(const engineReference&) = delete;
    hgeEngine* operator->() const { return engine; }
    explicit operator bool() const { return engine != nullptr; }
    hgeEngine* get() const { return engine; }

  private:
    hgeEngine* engine;
};
