#pragma once

#include "app/UserPrompt.h"

namespace tekvora::demo {

/// The demo fills its client without asking anybody: every question is answered "Nein" (nothing is
/// deleted), information is dropped, and the first error is kept for the caller to report.
class QuietPrompt : public app::UserPrompt
{
public:
    bool confirm(const QString &, Preset) override { return false; }
    void inform(const QString &) override {}
    void error(const QString &text) override
    {
        if (m_firstError.isEmpty())
            m_firstError = text;
    }

    const QString &firstError() const { return m_firstError; }
    bool hasError() const { return !m_firstError.isEmpty(); }

private:
    QString m_firstError;
};

} // namespace tekvora::demo
