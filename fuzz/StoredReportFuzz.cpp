// The form report kept beside an e-declaration (E_DEKLARACJA.DANE and the
// annexes in DANE_ZAL): read as the store reads it; whatever loads saves to
// texts that load again. The input holds both columns, cut at the first
// byte 0xFF (which UTF-8 never uses).
#include "FuzzSupport.h"
#include "QvrReport.h"
#include "U_EDeklaracje.h"

#include <QSqlField>
#include <QSqlRecord>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::fuzz::StartApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = zen::fuzz::Bytes(data, size);
    const qsizetype cut = input.indexOf('\xff');
    QSqlRecord row;
    row.append(QSqlField(QStringLiteral("DANE"), QMetaType(QMetaType::QString)));
    row.append(QSqlField(QStringLiteral("DANE_ZAL"), QMetaType(QMetaType::QString)));
    row.setValue(0, QString::fromUtf8(cut < 0 ? input : input.left(cut)));
    row.setValue(1, cut < 0 ? QString() : QString::fromUtf8(input.mid(cut + 1)));

    TQvrReport report;
    if (!LoadStoredEDeklaracja(&report, row))
        return 0;
    QList<TQvrReport*> reports{ &report };
    for (int i = 0; i < report.Annexes()->Count(); ++i)
        reports << report.Annexes()->GetItem(i);
    for (TQvrReport* r : reports) {
        const QString saved = r->SaveScript();
        TQvrReport again;
        try {
            again.SetScript(saved);
        } catch (const EfrxError& e) {
            zen::fuzz::Broken("a stored report loads again", e.Message());
        }
    }
    return 0;
}
