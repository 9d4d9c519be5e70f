/*
 * A drop-down browser of tax offices over the SLOW_US dictionary that can open pre-filtered by a
 * proposed filter text. While that proposal is in force the filter field is hidden, a link to show
 * all offices takes its place, and the offices whose codes are listed as hidden are left out of
 * the query. Clicking the link shows the filter field, rebuilds the query without those exclusions
 * and clears the filter. BuildOfficeQuery reads whether the filter field is hidden, so
 * ShowFilterField must run before it.
 */
#include "frmUrzedySkarboweBrow_U.h"

#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TfrmUrzedySkarboweBrow::TfrmUrzedySkarboweBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database,
                                               const QString& proposedFilter, const QStringList& hiddenCodes,
                                               QWidget* parent)
    : TDictionaryBrowser(modal, messages, database, QStringLiteral("Lista Urzędów Skarbowych"), parent),
      m_proposedFilter(proposedFilter), m_hiddenCodes(hiddenCodes)
{
    setObjectName(QStringLiteral("frmUrzedySkarboweBrow"));
    // Hidden until FormShow applies the proposed filter; it sits at position 2 of the filter bar's
    // layout.
    lblPokazWszystkieUS = new QLabel(QStringLiteral("<a href=\"#\">Pokaż wszysztkie Urzędy Skarbowe</a>"), pnlFiltr);
    lblPokazWszystkieUS->setObjectName(QStringLiteral("lblPokazWszystkieUS"));
    lblPokazWszystkieUS->setCursor(Qt::PointingHandCursor);
    lblPokazWszystkieUS->hide();
    static_cast<QHBoxLayout*>(pnlFiltr->layout())->insertWidget(2, lblPokazWszystkieUS);
    connect(lblPokazWszystkieUS, &QLabel::linkActivated, this, &TfrmUrzedySkarboweBrow::lblPokazWszystkieUSClick);
    SetupDataSource();
}

void TfrmUrzedySkarboweBrow::SetupDataSource()
{
    SetupDictionary(QStringLiteral("SLOW_US"), {QStringLiteral("ID"), QStringLiteral("NAZWA"), QStringLiteral("PELNA_NAZ1"),
                                                QStringLiteral("MIASTO"), QStringLiteral("K3"),
                                                QStringLiteral("EDEKL_NUMER")});
    // The dictionary fills the office's name and its e-declaration code; the
    // full name, town and account stay empty.
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 480);
    grdDane->SetColumn(QStringLiteral("PELNA_NAZ1"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("MIASTO"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("K3"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("EDEKL_NUMER"), QStringLiteral("Kod urzędu"), 90);
    // Typed filter text is matched against the name, full name and town columns.
    FilterFields = {QStringLiteral("NAZWA"), QStringLiteral("PELNA_NAZ1"), QStringLiteral("MIASTO")};
    PickedField = QStringLiteral("NAZWA");
}

void TfrmUrzedySkarboweBrow::BuildOfficeQuery()
{
    QStringList conditions;
    QVariantList codes;
    // Exclusions apply only while the proposed filter is in force; with the filter field shown the
    // query has no condition.
    if (!m_proposedFilter.isEmpty() && edtFiltr->isHidden()) {
        for (const QString& code : std::as_const(m_hiddenCodes)) {
            // One placeholder per hidden code, joined by AND: two codes give "NOT (EDEKL_NUMER =
            // ?) AND NOT (EDEKL_NUMER = ?)" with the codes bound in list order.
            conditions << QStringLiteral("NOT (EDEKL_NUMER = ?)");
            codes << code;
        }
    }
    DataSet()->SetBaseCondition(conditions.join(QStringLiteral(" AND ")), codes);
    // The data set is opened only once.
    if (!DataSet()->IsOpen())
        DataSet()->Open();
}

void TfrmUrzedySkarboweBrow::ShowFilterField(bool shown)
{
    lblFiltr->setVisible(shown);
    edtFiltr->setVisible(shown);
    lblPokazWszystkieUS->setVisible(!shown);
}

void TfrmUrzedySkarboweBrow::FormShow()
{
    TDictionaryBrowser::FormShow();
    // The proposal is applied only when the filter is empty, so text the user already typed is
    // kept; the field is hidden before the query is built because BuildOfficeQuery tests that.
    if (!m_proposedFilter.isEmpty() && edtFiltr->text().isEmpty()) {
        ShowFilterField(false);
        BuildOfficeQuery();
        edtFiltr->setText(m_proposedFilter);
    } else {
        ShowFilterField(true);
    }
}

void TfrmUrzedySkarboweBrow::lblPokazWszystkieUSClick()
{
    // Showing the field first makes BuildOfficeQuery drop the hidden-code exclusions.
    ShowFilterField(true);
    BuildOfficeQuery();
    edtFiltr->clear();
}
