// Marks one of the engine's modal windows as open for the life of the scope;
// the engine ignores events meanwhile.
#pragma once

#include "game/core/Cleater.h"

#include <type_traits>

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

template <class Show>
decltype(auto) Cleater::Modal(Show&& show) {
    Present();  // the window shows the state the modal window opens on
    if constexpr (std::is_void_v<std::invoke_result_t<Show>>) {
        ModalScope modal(*this);
        show();
    } else {
        ModalScope modal(*this);
        return show();
    }
}

}  // namespace plimo
