#include "game/shell/OpenLink.h"

#include "engine/app/App.h"
#include "game/gate/ParentalGate.h"

namespace {
// A link leaves the game: a grown-up opens it.
void OpenBehindGate(const std::string& url) {
    ParentalGate::Ask([url] { engine::App::Current().OpenLink(url); });
}
}  // namespace

void OpenLink::_OpenLink() { OpenBehindGate(link); }

void OpenLink::_OpenLinkAndroidOrIOS() { OpenBehindGate(androidLink); }
