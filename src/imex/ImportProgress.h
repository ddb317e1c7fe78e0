#pragma once

#include "app/ProgressSink.h"

namespace tekvora::imex {

/// The import window's lines: the phase, the source file and (through setText) the record progress.
class ImportProgress : public app::ProgressSink
{
public:
    virtual void setPhase(const QString &text) { Q_UNUSED(text) }
    virtual void setSource(const QString &text) { Q_UNUSED(text) }
};

} // namespace tekvora::imex
