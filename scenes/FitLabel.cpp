#include "scenes/FitLabel.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace scenes {

void FitLabel::OnCreate() {
    label_ = GetObject().GetComponent<engine::TextLabelBase>();
    if (label_) baseSize_ = label_->fontSize;
    Fit();
}

void FitLabel::OnFrame() {
    if (label_ && (label_->Revision() != fittedRevision_ || GetObject().WorldRect().width != fittedWidth_)) Fit();
}

void FitLabel::Fit() {
    if (!label_ || baseSize_ <= 0) return;
    fittedRevision_ = label_->Revision();
    fittedWidth_ = GetObject().WorldRect().width;
    label_->fontSize = baseSize_;
    const float width = label_->PreferredWidth();
    const float room = fittedWidth_ - 2 * kSideMargin * baseSize_;
    if (width <= room || width <= 0 || room <= 0) return;
    // Text does not shrink quite in proportion (letters snap to whole pixels), so step down
    // until it fits within the margin of its size.
    float scale = std::max(minScale, room / width);
    for (;;) {
        label_->fontSize = baseSize_ * scale;
        if (scale <= minScale || label_->PreferredWidth() <= fittedWidth_ - 2 * kSideMargin * label_->fontSize) break;
        scale = std::max(minScale, scale * 0.98f);
    }
}

}  // namespace scenes
