/*
 * Polls the keyboard each frame and turns held keys into animator flags through Set and dust
 * effects through Dust. The turning, attack and getting-up rows also start walk, trot or idle by
 * name after a delay, and these clear the short-lived flag and settle the deer into a lasting
 * state. The names passed to Invoke must match those registered in DeclareFields.
 */
#include "vehicles/deer.hpp"

#include "platform/input/input.hpp"

namespace tricircuit {

void Deer::DeclareFields(engine::FieldSet& f) {
    f("deer", deer)("dust", dust)("dustgallop", dustgallop);
    f.Operation("walk", &Deer::walk).Operation("trot", &Deer::trot).Operation("idle", &Deer::idle);
}

// Parameters in neither list keep their value, so each row has to name the states it leaves. `off`
// is written last and would win for a name in both lists.
void Deer::Set(std::initializer_list<const char*> on, std::initializer_list<const char*> off) {
    if (!deer) return;
    for (const char* p : on) deer->SetBool(p, true);
    for (const char* p : off) deer->SetBool(p, false);
}

void Deer::Dust(bool trotting, bool galloping) {
    for (auto [system, emit] : {std::pair{dust, trotting}, std::pair{dustgallop, galloping}}) {
        if (!system) continue;
        // The emitting check keeps a held key from calling Play again on every frame once the dust
        // is running.
        if (emit && !system->isEmitting()) system->Play();
        if (!emit && system->isEmitting()) system->Stop();
    }
}

// Rows in this order, each applied when its key is held, so later rows win within one frame.
void Deer::Update() {
    using engine::Input;
    if (Input::GetKey("s")) {
        Set({"idle"}, {"walking", "turnleft", "turnright", "trotting", "trotleft", "trotright", "galloping", "eating",
                       "jumping"});
        Dust(false, false);
    }
    if (Input::GetKey("w")) {
        Set({"walking"}, {"backward", "trotting", "galloping", "eating", "up", "idle", "jumping"});
        Dust(false, false);
    }
    for (const char* key : {"a", "d"})
        if (Input::GetKey(key)) {
            Set({key[0] == 'a' ? "turnleft" : "turnright"}, {"walking", "idle", "jumping", "eating"});
            Dust(false, false);
            // Every held frame starts another one: with the key down for 1 s, walk() runs from 1.4
            // s to 2.4 s after the press, the last one ending the turn.
            Invoke("walk", 1.4f);
        }
    if (Input::GetKey("space")) {
        Set({"jumping"}, {"idle", "walking", "turnleft", "turnright", "trotting", "trotleft", "trotright"});
        Dust(true, false);
    }
    if (Input::GetKey("b")) {
        Set({"backward"}, {"walking"});
        Dust(false, false);
    }
    if (Input::GetKey("e")) {
        Set({"eating"}, {"walking", "turnleft", "turnright", "idle"});
        Dust(false, false);
    }
    if (Input::GetKey("f")) {
        Set({"attack"}, {"idle", "galloping"});
        Dust(false, true);
        // idle() clears the attack flag and stops the galloping dust started just above.
        Invoke("idle", 0.1f);
    }
    if (Input::GetKey("1")) {
        Set({"lay"}, {"idle"});
        Dust(false, false);
    }
    if (Input::GetKey("2")) {
        Set({"up"}, {"lay"});
        Dust(false, false);
        Invoke("idle", 0.1f);
    }
    if (Input::GetKey("6")) {
        Set({"died"}, {"jumping"});
        Dust(false, false);
    }
    if (Input::GetKey("downArrow")) {
        Set({"trotting"}, {"backward", "walking", "galloping", "jumping", "idle"});
        Dust(true, false);
    }
    if (Input::GetKey("upArrow")) {
        // With "w" held too, the earlier row has set walking and cleared galloping; this one
        // reverses both, so the deer gallops.
        Set({"galloping"}, {"trotting", "trotleft", "trotright", "walking", "jumping", "idle", "attack"});
        Dust(false, true);
    }
    for (const char* key : {"leftArrow", "rightArrow"})
        if (Input::GetKey(key)) {
            Set({key[0] == 'l' ? "trotleft" : "trotright"}, {"trotting", "jumping", "idle", "galloping"});
            Dust(true, false);
            Invoke("trot", 0.4f);
        }
    // Unlike "6", this row leaves the dust as the rows before it set it.
    if (Input::GetKey("numpad0")) Set({"died"}, {"idle"});
}

void Deer::walk() {
    Set({"walking"}, {"turnleft", "turnright"});
    Dust(false, false);
}

void Deer::trot() {
    Set({"trotting"}, {"trotleft", "trotright"});
    Dust(true, false);
}

void Deer::idle() {
    Set({"idle"}, {"attack", "up"});
    Dust(false, false);
}

}  // namespace tricircuit
