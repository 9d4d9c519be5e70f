#include "FormKinds_U.h"

#include <QHash>

const std::array<QString, FormKindCount> FormDisplayNames = {
    QString(),
    QStringLiteral("PIT-36"), QStringLiteral("PIT-36L"), QStringLiteral("PIT-37"), QStringLiteral("PIT-38"),
    QStringLiteral("PIT-39"), QStringLiteral("PIT-28"), QStringLiteral("PIT/B"), QStringLiteral("PIT/D"),
    QStringLiteral("PIT-2K"), QStringLiteral("PIT/M"), QStringLiteral("PIT/O"), QStringLiteral("PIT/ZG"),
    QStringLiteral("PIT/Z"), QStringLiteral("SSE-R"), QStringLiteral("NIP-1"), QStringLiteral("NIP-3"),
    QStringLiteral("PIT-28A"), QStringLiteral("PIT-28B"), QStringLiteral("CFR-1"), QStringLiteral("NIP-B"),
    QStringLiteral("NIP-C"), QStringLiteral("NIP-2"), QStringLiteral("NIP-2/A"), QStringLiteral("NIP-D"),
    QStringLiteral("NIP-7"), QStringLiteral("ZAP-3"), QStringLiteral("ORD-ZU"), QStringLiteral("PIT/UZ"),
    QStringLiteral("PIT-11"), QStringLiteral("PIT-40"), QStringLiteral("PIT-4R"), QStringLiteral("PIT-8AR"),
    QStringLiteral("PIT/DS"), QStringLiteral("PIT/BR"), QStringLiteral("PIT-WZ"), QStringLiteral("PIT-WZ/O"),
    QStringLiteral("PIT-OP"), QStringLiteral("IFT-1"), QStringLiteral("IFT-1R"), QStringLiteral("PIT/TP"),
    QStringLiteral("SPR/MT"),
};

const std::array<QString, FormKindCount> FormTemplateCodes = {
    QString(),
    QStringLiteral("PIT36"), QStringLiteral("PIT36L"), QStringLiteral("PIT37"), QStringLiteral("PIT38"),
    QStringLiteral("PIT39"), QStringLiteral("PIT28"), QStringLiteral("PITB"), QStringLiteral("PITD"),
    QStringLiteral("PIT2K"), QStringLiteral("PITM"), QStringLiteral("PITO"), QStringLiteral("PITZG"),
    QStringLiteral("PITZ"), QStringLiteral("SSER"), QStringLiteral("NIP1"), QStringLiteral("NIP3"),
    QStringLiteral("PIT28A"), QStringLiteral("PIT28B"), QStringLiteral("CFR1"), QStringLiteral("NIPB"),
    QStringLiteral("NIPC"), QStringLiteral("NIP2"), QStringLiteral("NIP2A"), QStringLiteral("NIPD"),
    QStringLiteral("NIP7"), QStringLiteral("ZAP3"), QStringLiteral("ORDZU"), QStringLiteral("PITUZ"),
    QStringLiteral("PIT11"), QStringLiteral("PIT40"), QStringLiteral("PIT4R"), QStringLiteral("PIT8AR"),
    QStringLiteral("PITDS"), QStringLiteral("PITBR"), QStringLiteral("PITWZ"), QStringLiteral("PITWZO"),
    QStringLiteral("PITOP"), QStringLiteral("IFT1"), QStringLiteral("IFT1R"), QStringLiteral("PITTP"),
    QStringLiteral("SPRMT"),
};

const std::array<int, FormKindCount> FormVariantNumbers = {
    0, 25, 14, 24, 12, 8, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const std::array<QString, FormKindCount> AmountDueCellNames = [] {
    std::array<QString, FormKindCount> a;
    a[FormKind::PIT36] = QStringLiteral("kom_pit36_kwota_do_zaplaty");
    a[FormKind::PIT36L] = QStringLiteral("kom_pit36L_kwota_do_zaplaty");
    a[FormKind::PIT37] = QStringLiteral("kom_pit37_do_zaplaty");
    a[FormKind::PIT38] = QStringLiteral("kom_pit38_do_zaplaty");
    a[FormKind::PIT39] = QStringLiteral("kom_pit39_kwota_do_zaplaty");
    a[FormKind::PIT28] = QStringLiteral("kom_pit28_kwota_do_zaplaty");
    a[FormKind::PIT40] = QStringLiteral("kom_pit40_do_zaplaty");
    return a;
}();

const std::array<QString, FormKindCount> FormSlipSymbols = FormDisplayNames;

const std::array<QString, 3> PersonRoleNames = {
    QString(), QStringLiteral("Podatnik"), QStringLiteral("Małżonek"),
};

const std::array<QString, 4> UsageNoticeSources = {
    QStringLiteral("pc_send"), QStringLiteral("pc_upo"), QStringLiteral("pc_print"), QStringLiteral("pc_pdf"),
};

const std::array<QString, 4> UsageEventNames = {
    QStringLiteral("wypelnienie_wysylka"), QStringLiteral("wypelnienie_upo"),
    QStringLiteral("wypelnienie_wydruk"), QStringLiteral("wypelnienie_pdf"),
};

const QStringList& IncomeFieldNumbers()
{
    static const QStringList list = {
        QStringLiteral("PIT-36=90"), QStringLiteral("PIT-36L=13"), QStringLiteral("PIT-37=64"),
        QStringLiteral("PIT-38=24"), QStringLiteral("PIT-39=20"), QStringLiteral("PIT-28=45"),
    };
    return list;
}

QString IncomeFieldNumber(const QString& formDisplayName)
{
    const QString prefix = formDisplayName + QLatin1Char('=');
    for (const QString& line : IncomeFieldNumbers())
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

TFormKind FormNameToKind(const QString& name)
{
    static const QHash<QString, TFormKind> kinds = {
        { QStringLiteral("PIT-11"), FormKind::PIT11 },   { QStringLiteral("PIT-40"), FormKind::PIT40 },
        { QStringLiteral("PIT-4R"), FormKind::PIT4R },   { QStringLiteral("PIT-8AR"), FormKind::PIT8AR },
        { QStringLiteral("IFT-1"), FormKind::IFT1 },     { QStringLiteral("PIT-36"), FormKind::PIT36 },
        { QStringLiteral("PIT-36L"), FormKind::PIT36L }, { QStringLiteral("PIT-37"), FormKind::PIT37 },
        { QStringLiteral("PIT-38"), FormKind::PIT38 },   { QStringLiteral("IFT-1R"), FormKind::IFT1R },
        { QStringLiteral("PIT-39"), FormKind::PIT39 },   { QStringLiteral("PIT-28"), FormKind::PIT28 },
        { QStringLiteral("PIT-WZ"), FormKind::PITWZ },   { QStringLiteral("PIT-OP"), FormKind::PITOP },
        { QStringLiteral("ZAP-3"), FormKind::ZAP3 },
    };
    return kinds.value(name, FormKind::None);
}
