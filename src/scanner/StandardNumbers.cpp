/*
 * Keeps one function-local static StandardNumbers for the whole program and overwrites its site
 * and person only with settings texts that parse as integers.
 */
#include "scanner/StandardNumbers.h"

#include "scanner/ScanSettings.h"

namespace tekvora::scanner {

StandardNumbers &standardNumbers()
{
    static StandardNumbers numbers;
    return numbers;
}

void takeStandardNumbers(const ScanSettings &settings)
{
    bool ok = false;
    const int site = settings.standardSite.toInt(&ok);
    if (ok)
        standardNumbers().site = site;
    const int person = settings.standardPerson.toInt(&ok);
    if (ok)
        standardNumbers().person = person;
}

} // namespace tekvora::scanner
