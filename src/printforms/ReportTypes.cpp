#include "printforms/ReportTypes.h"

#include "lists/TQRBankList1.h"

namespace tekvora::printforms {

const QList<ReportType> &reportTypes()
{
    static const QList<ReportType> types{
        {{45000}, QStringLiteral("TQRBankList1"), QStringLiteral("Bankenliste"), {}, &lists::createBankList},
    };
    return types;
}

const ReportType *reportTypeOfForm(int formType)
{
    for (const ReportType &type : reportTypes())
        if (type.formTypes.contains(formType))
            return &type;
    return nullptr;
}

const ReportType *reportTypeNamed(const QString &name)
{
    for (const ReportType &type : reportTypes())
        if (type.name.compare(name, Qt::CaseInsensitive) == 0)
            return &type;
    return nullptr;
}

} // namespace tekvora::printforms
