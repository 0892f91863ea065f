/*
 * Hands one of two configured addresses to the app; the methods differ only in the field they
 * read.
 */
#include "game/shell/OpenLink.h"

#include "engine/app/App.h"

void OpenLink::_OpenLink() { engine::App::Current().OpenLink(link); }

void OpenLink::_OpenLinkAndroidOrIOS() { engine::App::Current().OpenLink(androidLink); }
