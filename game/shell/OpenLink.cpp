#include "game/shell/OpenLink.h"

#include "engine/core/App.h"

void OpenLink::_OpenLink() { engine::App::Current().OpenLink(link); }

void OpenLink::_OpenLinkAndroidOrIOS() { engine::App::Current().OpenLink(androidLink); }
