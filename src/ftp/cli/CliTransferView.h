#pragma once

#include "ftp/TransferView.h"

#include <QTextStream>

namespace tekvora::ftp {

/// The transfer as the command line shows it: the protocol lines on stderr, nothing else.
class CliTransferView : public TransferView
{
public:
    explicit CliTransferView(QTextStream &err) : m_err(err) {}

    void setText(const QString &text) override { m_err << text << Qt::endl; }

private:
    QTextStream &m_err;
};

} // namespace tekvora::ftp
