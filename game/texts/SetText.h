#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/TextLabel.h"
#include "game/texts/LanguageCode.h"

// Shows the text of `textCode` in the current language on its object's label, and follows
// every change of language on the next frame.
class SetText final : public engine::Behaviour {
public:
    std::string textCode;  // set up in the scene

    std::string GetRawText() const { return text_; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void CheckAndChangeText();
    void ApplyText(const std::string& text);

    bool textChanged = false;
    engine::TextLabel* textComponent = nullptr;
    engine::RichTextLabel* textProUGUIComponent = nullptr;
    engine::WorldTextLabel* textProComponent = nullptr;
    std::string text_;
    Texts::LanguageCode language_ = Texts::LanguageCode::EN;
};
