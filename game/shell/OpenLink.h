#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// A button that opens a configured link in the browser or the store, once a grown-up has
// passed the parental gate.
class OpenLink final : public engine::Behaviour {
public:
    std::string link;         // set up in the scene
    std::string androidLink;  // this platform's link, set up in the scene

    void _OpenLink();
    void _OpenLinkAndroidOrIOS();
};
