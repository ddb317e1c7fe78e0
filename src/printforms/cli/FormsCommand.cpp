// tekvora-cli forms: the register of print forms and their definition files, for scripts.

#include "app/AppTexts.h"
#include "app/UserPrompt.h"
#include "cli/ClientStore.h"
#include "cli/CliCommand.h"
#include "db/Database.h"
#include "printforms/FormIds.h"
#include "printforms/FormRegister.h"
#include "printforms/PrintFormsTexts.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::printforms {

namespace {

using cli::CliContext;

const QString kUsage = texts::formsUsage;

// Writes the message with a pointer to the help on stderr and returns the usage exit code, which
// sets wrong calls apart from database or data failures (ExitFailed).
int usageFailure(CliContext &ctx, const QString &message)
{
    ctx.err << message << "\n" << QStringLiteral("Hilfe: tekvora-cli forms --help") << Qt::endl;
    return cli::ExitUsage;
}

int failed(CliContext &ctx, const app::Error &error)
{
    ctx.err << error.text << Qt::endl;
    return cli::ExitFailed;
}

/// A form ID or type: one to five digits.
std::optional<int> formNumber(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 0 || number > 99999)
        return std::nullopt;
    return number;
}

// Prints one tab-separated line per register row, ordered by QF_ID. When a number is given, it is
// passed through formType before binding, so only rows of that form type are listed.
int list(CliContext &ctx, const std::optional<int> &type)
{
    QSqlQuery query(db::database());
    // %1 is either a WHERE clause with a placeholder or nothing; the value itself is always bound,
    // never pasted into the SQL.
    query.prepare(QStringLiteral("SELECT QF_ID, Q_FormType, Q_Protect, Q_FileName, Q_Comment FROM QrFrmDef %1 "
                                 "ORDER BY QF_ID")
                      .arg(type ? QStringLiteral("WHERE Q_FormType = ?") : QString()));
    if (type)
        query.addBindValue(formType(*type));
    if (!query.exec())
        return failed(ctx, app::failure(texts::registerNotChanged(query.lastError().text())));
    // Columns: ID, form type, "Grundformular" or "Benutzer" by the protect flag, file name,
    // comment.
    while (query.next())
        ctx.out << query.value(0).toString() << '\t' << query.value(1).toString() << '\t'
                << (query.value(2).toBool() ? "Grundformular" : "Benutzer") << '\t' << query.value(3).toString() << '\t'
                << query.value(4).toString() << '\n';
    // The lines end in '\n' rather than endl, so the stream is flushed once here.
    ctx.out.flush();
    return cli::ExitOk;
}

// Asks first, defaulting to No; declining returns ExitFailed without importing. On success the
// number of imported files goes to the prompt.
int importAndRegister(CliContext &ctx, FormRegister &forms, const QString &sourceDir)
{
    if (!ctx.prompt.confirm(texts::importQuestion, app::UserPrompt::Preset::No))
        return cli::ExitFailed;
    const app::Result<int> imported = forms.importFiles(sourceDir);
    if (!imported)
        return failed(ctx, imported.error());
    ctx.prompt.inform(texts::importedCount(imported.value()));
    return cli::ExitOk;
}

// Dispatches on the command and its word count. list, register and import are tried before a form
// number is required. With "list x", no number is read, so the call falls through to the
// missing-number usage error.
int runCommand(CliContext &ctx, FormRegister &forms, const QString &command, const QStringList &words)
{
    const std::optional<int> number = formNumber(words.value(0));
    // Prints the ID returned by a register, new or copy on stdout, one line, for scripts to read.
    const auto done = [&](const app::Result<int> &id) {
        if (!id)
            return failed(ctx, id.error());
        ctx.out << id.value() << Qt::endl;
        return int(cli::ExitOk);
    };
    if (command == QLatin1String("list") && words.size() <= 1 && (words.isEmpty() || number))
        return list(ctx, number);
    if (command == QLatin1String("register") && words.isEmpty()) {
        const bool replace = ctx.prompt.confirm(texts::replaceTitlesQuestion, app::UserPrompt::Preset::No);
        return done(forms.registerFiles(replace));
    }
    // After a successful import, the call recurses as "register" with no words, so the
    // replace-titles question is asked too.
    if (command == QLatin1String("import") && words.size() == 1) {
        if (const int code = importAndRegister(ctx, forms, words.first()); code != cli::ExitOk)
            return code;
        return runCommand(ctx, forms, QStringLiteral("register"), {});
    }
    // Each command below needs a form number from 0 to 99999 as its first word.
    if (!number)
        return usageFailure(ctx, QStringLiteral("Formularnummer fehlt oder ist keine Zahl von 0 bis 99999."));
    // The second word is optional; words.value(1) gives an empty string when it is missing.
    if (command == QLatin1String("new") && words.size() <= 2)
        return done(forms.addForm(*number, words.value(1)));
    if (command == QLatin1String("copy") && words.size() == 1)
        return done(forms.copyForm(*number));
    if (command == QLatin1String("title") && words.size() == 2) {
        if (const app::Result<void> set = forms.setTitle(*number, words.at(1)); !set)
            return failed(ctx, set.error());
        return cli::ExitOk;
    }
    // Deletion needs a confirmation that defaults to No; declining is a failure, not a usage
    // error.
    if (command == QLatin1String("delete") && words.size() == 1) {
        if (!ctx.prompt.confirm(app::texts::deleteRecord, app::UserPrompt::Preset::No))
            return cli::ExitFailed;
        if (const app::Result<void> deleted = forms.deleteForm(*number); !deleted)
            return failed(ctx, deleted.error());
        ctx.prompt.inform(texts::formDeleted(*number));
        return cli::ExitOk;
    }
    // Reached by unknown commands and also by known ones with the wrong number of words.
    return usageFailure(ctx, QStringLiteral("Unbekannter Aufruf: forms ") + command);
}

// Help is answered before the client store is opened, so it works without a database. FormRegister
// works on the open database and the client's print form directory.
int runForms(CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << kUsage;
        return cli::ExitOk;
    }
    if (args.isEmpty())
        return usageFailure(ctx, QStringLiteral("Welche Formularfunktion?"));
    cli::ClientStore store(ctx);
    if (!store.isOpen())
        return cli::ExitFailed;
    FormRegister forms(db::database(), store.dirs().printFormDir());
    return runCommand(ctx, forms, args.first(), args.mid(1));
}

// Registers the command under the name "forms" with its summary and entry point.
const cli::RegisterCliCommand registration{{QStringLiteral("forms"), texts::formsSummary, &runForms}};

} // namespace

} // namespace tekvora::printforms
