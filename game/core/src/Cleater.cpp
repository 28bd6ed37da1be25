/*
 * Builds the engine from a driver's set of interfaces, putting a shared do-nothing object in place
 * of each null pointer, so that every member holds a usable reference.
 */
#include "game/core/Cleater.h"

#include <utility>

namespace plimo {

namespace {

// The interface a driver leaves out: every call does nothing.
template <class Interface>
Interface& Or(Interface* given) {
    // There is one static object per interface type, and every engine missing that interface
    // shares it.
    static Interface quiet;
    return given ? *given : quiet;
}

}  // namespace

Cleater::Cleater(GameUi& ui, std::string stageFolder) : Cleater(ui.Outside(), std::move(stageFolder)) {}

Cleater::Cleater(const GameOutside& outside, std::string stageFolder)
    : field_(Or(outside.field)),
      window_(Or(outside.window)),
      messages_(Or(outside.messages)),
      audio_(Or(outside.audio)),
      store_(Or(outside.store)),
      policy_(Or(outside.policy)),
      watch_(Or(outside.watch)),
      stageFolder_(std::move(stageFolder)) {}

}  // namespace plimo
