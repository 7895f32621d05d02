#pragma once
// The adult gate in front of everything that leaves the app (documents, gift page, sharing,
// orders). Showing it arms it one second later; while armed, two touches down with the first
// one lifted pass, a single touch lifted cancels. Positions play no role. Each screen owns one
// and asks it once per frame; hiding the screen must close it (Close()).

#include "engine/scene/routine.h"

namespace bk {

class Component;
class Element;
class Input;

class AdultGate {
public:
    enum class Verdict { None, Pass, Cancel };

    // Shows `panel` and arms the gate after 1 s, on a routine of `owner` (it stops with it).
    void Open(Component& owner, Element* panel);
    // Once per frame while the owner is shown. Pass and Cancel both hide and disarm the gate;
    // what waited behind it is the owner's to run or drop.
    Verdict Check(const Input& input);
    // Hides the panel, disarms, and stops a pending arming.
    void Close();

    bool IsArmed() const { return armed_; }
    // The owner's `isParentalControlPanelActive` field, for the driver.
    bool& armedFlag() { return armed_; }

private:
    Routine ArmAfterASecond();

    Component* owner_ = nullptr;
    Element* panel_ = nullptr;
    RoutineHandle arming_;
    bool armed_ = false;
};

}  // namespace bk
