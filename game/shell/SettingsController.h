#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/texts/LanguageCode.h"

// The settings window: the sound switch, the "Calm" and "Clock" switches, the language
// arrows, the close button and the version label.
class SettingsController final : public engine::Behaviour {
public:
    // Set up in the scene.
    std::vector<Texts::LanguageCode> lIdiomas;           // the offered languages, in display order
    std::vector<engine::Ref<engine::Object>> aSonidoOp;  // [0] shown while sound is off, [1] while on
    engine::Ref<engine::TextLabel> txtVersion;
    // The markers of the play switches, [0] shown while off, [1] while on.
    std::vector<engine::Ref<engine::Object>> calmMarkers;
    std::vector<engine::Ref<engine::Object>> clockMarkers;

    void ClickSonido();
    void ClickCalm();
    void ClickClock();
    // `dir` is +1 for the next language, -1 for the previous one.
    void ClickCambiarIdioma(int dir);
    void CerrarSettings();
    void CerrarSettingsWithTime();

protected:
    void OnCreate() override;

private:
    void ActualizarMarcadorVolumen();
    void RefreshPlaySwitches();
};
