#include "frmPracodawcyEdytor_U.h"

#include "ProgramServices_U.h"
#include "RecordFields_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "Validators_U.h"
#include "dmBazaDanych_U.h"
#include "frmKrajeBrow_U.h"
#include "frmUrzedySkarboweBrow_U.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int TaxYear = 2017;

} // namespace

TfrmPracodawcyEdytor::TfrmPracodawcyEdytor(TProgramServices& services, QWidget* parent)
    : TwzEdytor(services.Modal, services.Messages, QStringLiteral("Dane pracodawcy"), parent)
{
    setObjectName(QStringLiteral("frmPracodawcyEdytor"));
    QVBoxLayout* stack = RecordEditorStack(this);
    QGridLayout* g = nullptr;

    panDaneOsobowe = Section(pnlZawartosc, "panDaneOsobowe", 200, &g);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Rodzaj:")), 0, 0);
    auto* kind = new QHBoxLayout;
    rbOsobaFiz = new QRadioButton(QStringLiteral("osoba fizyczna"), panDaneOsobowe);
    rbOsobaFiz->setObjectName(QStringLiteral("rbOsobaFiz"));
    rbOsobaFiz->setChecked(true);
    rbOsobaNieFiz = new QRadioButton(QStringLiteral("płatnik niebędący osobą fizyczną"), panDaneOsobowe);
    rbOsobaNieFiz->setObjectName(QStringLiteral("rbOsobaNieFiz"));
    kind->addWidget(rbOsobaFiz);
    kind->addWidget(rbOsobaNieFiz);
    kind->addStretch(1);
    g->addLayout(kind, 0, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("NIP")), 1, 0);
    g->addWidget(edtPeselNip = RecordEdit(panDaneOsobowe, "edtPeselNip", 10, &Keys::Identifier), 1, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Pierwsze imię:")), 2, 0);
    g->addWidget(edtImie = RecordEdit(panDaneOsobowe, "edtImie", 20, &Keys::Name), 2, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Nazwisko:")), 3, 0);
    g->addWidget(edtNazwisko = RecordEdit(panDaneOsobowe, "edtNazwisko", 30, &Keys::Name), 3, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Data urodzenia:")), 4, 0);
    g->addLayout(BirthDateRow(panDaneOsobowe, edDataUr_d, edDataUr_m, edDataUr_r, TaxYear), 4, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("Nazwa firmy:")), 5, 0);
    g->addWidget(edtNazwa = RecordEdit(panDaneOsobowe, "edtNazwa", 100, &Keys::FirmName), 5, 1);
    g->addWidget(Caption(panDaneOsobowe, QStringLiteral("REGON:")), 6, 0);
    g->addWidget(edtREGON = RecordEdit(panDaneOsobowe, "edtREGON", 14, &Keys::Regon), 6, 1);

    panDaneUrzad = Section(pnlZawartosc, "panDaneUrzad", 28, &g);
    g->addWidget(Caption(panDaneUrzad, QStringLiteral("Urząd skarbowy:")), 0, 0);
    g->addWidget(edtUrzadSkarbowy = LookupCombo(panDaneUrzad, "edtUrzadSkarbowy"), 0, 1);

    panDaneAdres = Section(pnlZawartosc, "panDaneAdres", 232, &g);
    int row = 0;
    auto line = [&](const QString& caption, QWidget* field) {
        g->addWidget(Caption(panDaneAdres, caption), row, 0);
        g->addWidget(field, row++, 1, 1, 3);
    };
    line(QStringLiteral("Kraj:"), edtKraj = LookupCombo(panDaneAdres, "edtKraj"));
    line(QStringLiteral("Kod pocztowy:"), edtKodPocztowy = RecordEdit(panDaneAdres, "edtKodPocztowy", 6, &Keys::PostalPoland));
    line(QStringLiteral("Poczta:"), edtPoczta = RecordEdit(panDaneAdres, "edtPoczta", 30, &Keys::Place));
    line(QStringLiteral("Ulica:"), edtUlica = RecordEdit(panDaneAdres, "edtUlica", 35, &Keys::Street));
    g->addWidget(Caption(panDaneAdres, QStringLiteral("Nr domu/lokalu:")), row, 0);
    g->addWidget(edtNrDomu = RecordEdit(panDaneAdres, "edtNrDomu", 10, &Keys::HouseNumber), row, 1);
    g->addWidget(new QLabel(QStringLiteral("/"), panDaneAdres), row, 2);
    g->addWidget(edtNrLokalu = RecordEdit(panDaneAdres, "edtNrLokalu", 7, &Keys::FlatNumber), row++, 3);
    line(QStringLiteral("Miejscowość:"), edtMiejscowosc = RecordEdit(panDaneAdres, "edtMiejscowosc", 30, &Keys::Place));
    line(QStringLiteral("Województwo:"), edtWojewodztwo = RecordList(panDaneAdres, "edtWojewodztwo", Provinces()));
    line(QStringLiteral("Powiat:"), edtPowiat = RecordEdit(panDaneAdres, "edtPowiat", 30, &Keys::Place));
    line(QStringLiteral("Gmina:"), edtGmina = RecordEdit(panDaneAdres, "edtGmina", 30, &Keys::Place));

    for (QFrame* s : {panDaneOsobowe, panDaneUrzad, panDaneAdres})
        stack->addWidget(s);
    stack->addStretch(1);
    EnlargeFieldFonts(pnlZawartosc);

    TdmBazaDanych& db = *services.Database;
    UrzedyBrow = TwzForma::CreateDropDown<TfrmUrzedySkarboweBrow>(
        this, QString(), edtUrzadSkarbowy, services.Modal, services.Messages, db, services.Options.proponowanyUSFiltr,
        services.Options.kodyUSUkryte);
    edtUrzadSkarbowy->SetDropDownForm(UrzedyBrow);
    KrajeBrow = TwzForma::CreateDropDown<TfrmKrajeBrow>(this, QString(), edtKraj, services.Modal, services.Messages, db);
    edtKraj->SetDropDownForm(KrajeBrow);

    connect(rbOsobaFiz, &QRadioButton::clicked, this, &TfrmPracodawcyEdytor::rbOsobaFizClick);
    connect(rbOsobaNieFiz, &QRadioButton::clicked, this, &TfrmPracodawcyEdytor::rbOsobaFizClick);
    edtKraj->OnExitControl = [this](TTorvanCombo*) { edtKrajExitControl(); };
    connect(edtKodPocztowy, &QLineEdit::textEdited, this, [this] {
        if (IsPoland(edtKraj->Value()) != (edtKodPocztowy->maxLength() == 6))
            edtKrajExitControl();
    });
}

void TfrmPracodawcyEdytor::FormShow()
{
    TwzEdytor::FormShow();
    rbOsobaFizClick();
    panDaneUrzad->setVisible(ShowOffice);
    panDaneAdres->setVisible(ShowAddress);
    ArrangeSections(this, {panDaneOsobowe, panDaneUrzad, panDaneAdres});
    edtKrajExitControl();
}

void TfrmPracodawcyEdytor::rbOsobaFizClick()
{
    const bool person = rbOsobaFiz->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(edtImie), static_cast<QWidget*>(edtNazwisko),
                       static_cast<QWidget*>(edDataUr_d), static_cast<QWidget*>(edDataUr_m),
                       static_cast<QWidget*>(edDataUr_r)})
        w->setEnabled(person);
    edtNazwa->setEnabled(!person);
    edtREGON->setEnabled(!person);
}

void TfrmPracodawcyEdytor::edtKrajExitControl() { ApplyCountryRule(Address()); }

AddressFields TfrmPracodawcyEdytor::Address() const
{
    return {edtKraj, edtKodPocztowy, edtPoczta, edtMiejscowosc, edtNrDomu, edtWojewodztwo, edtPowiat, edtGmina};
}

bool TfrmPracodawcyEdytor::Validate()
{
    auto name = [this](QLineEdit* e, const QString& field) {
        const QString problem = NameProblem(e, field);
        return problem.isEmpty() || Refuse(e, problem);
    };
    const QString nip = Trimmed(edtPeselNip);
    if (nip.isEmpty())
        return Refuse(edtPeselNip, EmptyFieldMessage(QStringLiteral("NIP")));
    if (nip.size() != 10)
        return Refuse(edtPeselNip, QStringLiteral("Pole \"NIP\" zawiera za mało znaków."));
    if (CheckNip(nip) == IdCheck::Invalid && !Question(edtPeselNip, QStringLiteral("Numer NIP jest niepoprawny.")))
        return false;
    if (rbOsobaNieFiz->isChecked()) {
        if (!name(edtNazwa, QStringLiteral("Nazwa firmy")))
            return false;
        const QString regon = Trimmed(edtREGON);
        if (regon.isEmpty())
            return Refuse(edtREGON, EmptyFieldMessage(QStringLiteral("REGON")));
        if (regon.size() != 9 && regon.size() != 14)
            return Refuse(edtREGON, QStringLiteral("Pole \"REGON\" zawiera niewłaściwą liczbę znaków."));
        if (CheckRegon(regon) == IdCheck::Invalid && !Question(edtREGON, QStringLiteral("Numer REGON jest niepoprawny.")))
            return false;
    } else if (!name(edtImie, QStringLiteral("Pierwsze imię")) || !name(edtNazwisko, QStringLiteral("Nazwisko"))) {
        return false;
    }
    if (!panDaneUrzad->isHidden() && edtUrzadSkarbowy->Value().trimmed().isEmpty())
        return Refuse(edtUrzadSkarbowy, QStringLiteral("Pole wyboru \"Urząd skarbowy\" nie może być puste."));
    if (!ShowAddress)
        return true;
    const FieldProblem problem = AddressProblem(Address(), true, true);
    return !problem.field || Refuse(problem.field, problem.message);
}
