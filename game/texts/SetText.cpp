/*
 * Looks up a label's text through the game manager's table and writes it to the label component
 * found at creation. The lookup is repeated each frame until it first succeeds, then only when the
 * manager's language differs from the one last shown.
 */
#include "game/texts/SetText.h"

#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/shell/GameManager.h"
#include "game/texts/GameTextsContainer.h"

void SetText::OnCreate() {
    textComponent = GetObject().GetComponent<engine::TextLabel>();
    textProUGUIComponent = GetObject().GetComponent<engine::RichTextLabel>();
    textProComponent = GetObject().GetComponent<engine::WorldTextLabel>();
    // Clears whatever the label held, so it stays blank while the table is not ready. The
    // components must be fetched before this.
    ApplyText("");
    if (!textCode.empty()) {
        CheckAndChangeText();
    } else {
        ApplyText("Missing");
        textChanged = true;
    }
}

void SetText::OnFrame() {
    // A label without a code keeps "Missing" in every language.
    if (textCode.empty()) return;
    GameManager* manager = GameManager::Instance->Get();
    if (!textChanged || (manager && manager->language_ != language_)) CheckAndChangeText();
}

void SetText::CheckAndChangeText() {
    GameManager* manager = GameManager::Instance->Get();
    if (!manager) return;
    GameTextsContainer* container = manager->textsContainer_.Get();
    // Until the manager has loaded its table there is nothing to show; try again next frame.
    if (!container || !container->texts_) return;
    // Remembered only once the table exists; OnFrame compares it with the manager's language to
    // notice a change.
    language_ = manager->language_;
    text_ = container->texts_->GetText(language_, textCode);
    ApplyText(text_);
    textChanged = true;
}

void SetText::ApplyText(const std::string& text) {
    // Only the first component found is written, in this order, even if the object has several.
    if (textComponent) {
        textComponent->SetText(text);
    } else if (textProUGUIComponent) {
        textProUGUIComponent->SetText(text);
    } else if (textProComponent) {
        textProComponent->SetText(text);
    } else {
        engine::Log::Info("SetText: no text object to apply the text to on " + GetObject().Name());
    }
}
