#pragma once

#include "app/UserPrompt.h"

namespace tekvora::demo {

/// The demo fills its client without asking anybody: every question is answered "Nein" (nothing is
/// deleted) and notes are dropped. Failures come back as results.
class QuietPrompt : public app::UserPrompt
{
public:
    bool confirm(const QString &, Preset) override { return false; }
    void inform(const QString &) override {}
    void error(const QString &) override {}
};

} // namespace tekvora::demo
