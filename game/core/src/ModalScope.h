// Marks one of the engine's modal windows as open for the life of the scope;
// the engine ignores events meanwhile.
#pragma once

#include "game/core/Cleater.h"

namespace plimo {

class Cleater::ModalScope {
public:
    explicit ModalScope(Cleater& engine) : engine_(engine) { ++engine_.modalDepth_; }
    ~ModalScope() { --engine_.modalDepth_; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    Cleater& engine_;
};

}  // namespace plimo
