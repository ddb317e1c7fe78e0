#pragma once

#include "app/Result.h"
#include "cli/CliCommand.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tekvora::app {
class ClientDirs;
}

namespace tekvora::printforms {

/// Where `tekvora-cli print` puts a report: a PDF file, the placed items or the element model.
struct PrintOutput
{
    enum class Kind { None, Pdf, Layout, Model };
    Kind kind = Kind::None;
    QString pdfPath;
};

/// The lines of the print command's help that describe the outputs.
QString printOutputHelp();

/// Takes "--pdf FILE", "--layout" or "--model" at args[*i], moving *i past the file name. False
/// when args[*i] is none of them; the message for a second output or a missing file name.
app::Result<bool> readPrintOutput(const QStringList &args, qsizetype *i, PrintOutput *output);

/// Opens the store of the client; false with the message on stderr.
bool openClientStore(cli::CliContext &ctx, const app::ClientDirs &dirs);

/// Prepares the form with the arguments from the open store and writes it as asked; the exit code.
int writeForm(cli::CliContext &ctx, const app::ClientDirs &dirs, int formId, const QVariantMap &arguments,
              const PrintOutput &output);

} // namespace tekvora::printforms
