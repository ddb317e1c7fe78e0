#include "printforms/FormIds.h"

#include "app/ClientDirs.h"
#include "printforms/PrintFormsTexts.h"

namespace tekvora::printforms {

int formType(int formId)
{
    return formId / 100 * 100;
}

int selectionGroup(int formId)
{
    return formId / 1000 * 1000;
}

bool sameFormType(int first, int second)
{
    return first / 100 == second / 100;
}

QString definitionFileName(int formId)
{
    return QStringLiteral("ORM%1.QFD").arg(formId, 5, 10, QLatin1Char('0'));
}

QString definitionFilePath(const app::ClientDirs &dirs, int formId)
{
    return dirs.printFormDir() + definitionFileName(formId);
}

app::InputFileKind definitionFileKind()
{
    // Real definition files have a few kilobytes; anything this large is not one.
    return {texts::definitionFileNoun, 16 * 1024 * 1024};
}

} // namespace tekvora::printforms
