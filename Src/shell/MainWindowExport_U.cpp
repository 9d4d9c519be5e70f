// The export of the open set for the on-line version of the program: the
// set's people and either the values of every wizard step's input controls
// or the editable cells of every form and annex, in one XML file.
#include "frmGlowna_U.h"

#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCommon.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "XmlDom.h"
#include "XmlText.h"
#include "frmKreator_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>

using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

// Adds a child element with the given name and sets its text. Callers pass control, field and cell
// names as element names.
void appendText(XmlElement parent, const QString& name, const QString& text)
{
    parent.appendChild(name).setText(text);
}

} // namespace

// Picks the export text by testing the control against each known class in this order and using
// the first match. Check boxes give "true"/"false" but radio buttons "1"/"0". Both float kinds go
// through FloatToDisplayText, the same text the cells export. std::nullopt means the widget holds
// no value, and ExportStepControls then treats it as a possible container.
std::optional<QString> TfrmGlowna::GetControlExportValue(const QWidget* control)
{
    if (const auto* c = qobject_cast<const QCheckBox*>(control))
        return c->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto* r = qobject_cast<const QRadioButton*>(control))
        return r->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (const auto* d = qobject_cast<const QDoubleSpinBox*>(control))
        return FloatToDisplayText(d->value());
    if (const auto* i = qobject_cast<const QSpinBox*>(control))
        return QString::number(i->value());
    if (const auto* b = qobject_cast<const QComboBox*>(control))
        return b->currentText();
    if (const auto* f = qobject_cast<const TTorvanComboFloat*>(control))
        return FloatToDisplayText(f->Value());
    if (const auto* s = qobject_cast<const TTorvanComboString*>(control))
        return s->Value();
    return std::nullopt;
}

// Walks only the direct children of container and recurses by hand. Every exported control becomes
// an element named by its objectName directly under stepElement, so nesting in panels is
// flattened. Two controls with the same objectName give two sibling elements.
void TfrmGlowna::ExportStepControls(XmlElement stepElement, const QWidget* container)
{
    for (const QObject* child : container->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w)
            continue;
        // An integer amount has no value for the on-line version.
        if (qobject_cast<const TTorvanComboInteger*>(w))
            continue;
        if (const std::optional<QString> value = GetControlExportValue(w)) {
            appendText(stepElement, w->objectName(), *value);
            continue;
        }
        // Panels, rows and scroll areas add nothing of their own: their
        // controls go directly under the step.
        if (const auto* scroll = qobject_cast<const QScrollArea*>(w)) {
            // A scroll area with no content widget adds nothing.
            if (scroll->widget())
                ExportStepControls(stepElement, scroll->widget());
            continue;
        }
        // Exact meta-object comparison descends only into widgets whose class is exactly QWidget
        // or QFrame, plus TTorvanSCPanel. Any other widget without an export value, such as a
        // QLabel or a subclassed frame, is skipped together with its children.
        const QMetaObject* m = w->metaObject();
        if (m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || qobject_cast<const TTorvanSCPanel*>(w))
            ExportStepControls(stepElement, w);
    }
}

// Writes one element per person: the tax office first, then the eighteen fields of the table
// below. Each field is read from the global node under prefix plus key. The spouse element is
// written only when malzonek_wybr is set.
void TfrmGlowna::ExportPeople(XmlElement root)
{
    TKreatorDaneNode& g = *frmKreator->Data().GetGlobalNode();
    const auto person = [&](const QString& element, const QString& prefix) {
        XmlElement p = root.appendChild(element);
        // The tax office is read from an unprefixed key, so the taxpayer and the spouse get the
        // same value.
        appendText(p, QStringLiteral("urzad_skarbowy"), g.GetString(QStringLiteral("urzad_skarbowy")));
        const QPair<const char*, const char*> keys[] = {
            {"pesel", "PESEL"},       {"nip", "NIP"},           {"pesel_nip", "PESEL_NIP"},   {"nazwisko", "Nazwisko"},
            {"imie", "Imie1"},        {"data_urodzenia", nullptr}, {"kraj", "kraj"},           {"wojewodztwo", "wojewodztwo"},
            {"powiat", "powiat"},     {"gmina", "gmina"},       {"ulica", "ulica"},           {"nr_domu", "nrdomu"},
            {"nr_lokalu", "nrlokalu"}, {"miejscowosc", "miejscowosc"}, {"kod_pocztowy", "kodpocztowy"},
            {"poczta", "poczta"},     {"telefon", "telefon"},   {"email", "email"}};
        for (const auto& [name, key] : keys) {
            QString text;
            // Example: for the taxpayer, the element "nr_domu" is filled from the key
            // "pod_nrdomu".
            if (key) {
                text = g.GetString(prefix + QString::fromLatin1(key));
            } else {
                // The null key marks the birth date. It is read as a date from prefix plus
                // "dataur", and an invalid date exports as empty text.
                const QDateTime born = g.GetDate(prefix + QStringLiteral("dataur"));
                // The program's short date format (it speaks Polish on any machine).
                text = born.isValid() ? QLocale(QLocale::Polish, QLocale::Poland).toString(born.date(), QLocale::ShortFormat)
                                      : QString();
            }
            appendText(p, QString::fromLatin1(name), text);
        }
    };
    person(QStringLiteral("podatnik"), QStringLiteral("pod_"));
    if (g.GetBool(QStringLiteral("malzonek_wybr")))
        person(QStringLiteral("malzonek"), QStringLiteral("mal_"));
}

// Writes one deklaracja element per report. Its parent attribute is empty for a main form and
// holds the main form's display name for an annex. Only editable cells are exported, each as a
// child named by the cell's Name().
void TfrmGlowna::ExportReport(XmlElement root, const TQvrReport& report, const QString& parentName)
{
    XmlElement form = root.appendChild(QStringLiteral("deklaracja"));
    form.setAttribute(QStringLiteral("name"), FormDisplayNames[TFormKind(report.Tag)]);
    form.setAttribute(QStringLiteral("parent"), parentName);
    // The modulo keeps the index inside PersonRoleNames for any Person value; values past the end
    // wrap around to the start of the table.
    form.setAttribute(QStringLiteral("kind"), PersonRoleNames[std::size_t(report.Person) % PersonRoleNames.size()]);
    for (const TQvrCustomCell* cell : report.CellList()) {
        if (cell->GetCellType() != etEditable)
            continue;
        QString text;
        switch (cell->ValueKind) {
        case TQvrValueKind::CheckBox:
            text = cell->GetValueAsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case TQvrValueKind::String:
            text = cell->GetValueAsString();
            break;
        case TQvrValueKind::Float:
        case TQvrValueKind::Money:
            text = FloatToDisplayText(cell->GetValueAsFloat());
            break;
        case TQvrValueKind::Integer:
            text = QString::number(cell->GetValueAsInteger());
            break;
        // Other value kinds still write an element, with empty text.
        default:
            break;
        }
        appendText(form, cell->Name(), text);
    }
}

void TfrmGlowna::Export1Click()
{
    if (!frmKreator) {
        m_services.Messages.ShowInformation(QStringLiteral("Wybierz metodę wypełniania deklaracji."), 1);
        return;
    }
    const int mode = int(frmKreator->GetMode());
    // Modes 0 and 3 cannot be exported. Mode 1 exports the wizard steps, and mode 2 exports the
    // forms, but only when at least one form exists.
    if (mode == 3 || mode == 0) {
        m_services.Messages.ShowInformation(
            QStringLiteral("Nie wybrałeś Aktywnych deklaracji ani Kreatora jako metody wypełnienia formularzy."), 1);
        return;
    }
    const TDeklaracjeLista& forms = frmKreator->Data().Forms();
    if (mode == 2 && forms.Count() == 0) {
        m_services.Messages.ShowInformation(QStringLiteral("Nie wybrano zestawu deklaracji."), 1);
        return;
    }
    const QString proposed = mode == 1 ? QStringLiteral("eksport_kreator") : QStringLiteral("eksport_deklaracje");
    // When ChooseExportFile is set, it replaces the file dialog. An empty name means the choice
    // was cancelled, and nothing is written.
    QString fileName = ChooseExportFile ? ChooseExportFile(proposed)
                                        : QFileDialog::getSaveFileName(this, QString(), proposed, QStringLiteral("XML (*.xml)"));
    if (fileName.isEmpty())
        return;
    // Example: "dane" becomes "dane.xml", while "DANE.XML" is kept as it is.
    if (!fileName.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".xml");
    QByteArray document;
    // The whole document is built in memory before the file is touched. If building throws a
    // std::exception, a message is shown and any existing file stays as it was.
    try {
        XmlDocument doc = XmlDocument::create(mode == 1 ? QStringLiteral("kreator") : QStringLiteral("deklaracje"));
        XmlElement root = doc.root();
        ExportPeople(root);
        if (mode == 1) {
            TKreatorLista& steps = frmKreator->Steps();
            // Every step's values as its controls hold them.
            for (int i = 0; i < steps.Count(); ++i) {
                TwzfmKreatorKrok* step = steps.GetStep(i);
                // Each step's controls are stored into the set's data before its elements are
                // written.
                step->SaveToData();
                XmlElement e = root.appendChild(step->FrameName());
                e.setAttribute(QStringLiteral("typ"), PersonRoleNames[std::size_t(step->Person) % PersonRoleNames.size()]);
                // A FormKind of zero gives an empty deklaracja attribute rather than a
                // display-name lookup.
                e.setAttribute(QStringLiteral("deklaracja"), step->FormKind ? FormDisplayNames[TFormKind(step->FormKind)]
                                                                            : QString());
                e.setAttribute(QStringLiteral("numer"), QString::number(step->CardNumber));
                ExportStepControls(e, step->Content());
            }
        } else {
            for (int i = 0; i < forms.Count(); ++i) {
                const TQvrReport& form = *forms.GetForm(i);
                // Each main form goes first with an empty parent, then each of its annexes with
                // the main form's display name as parent.
                ExportReport(root, form, QString());
                for (int a = 0; a < form.Annexes()->Count(); ++a)
                    ExportReport(root, *form.Annexes()->GetItem(a), FormDisplayNames[TFormKind(form.Tag)]);
            }
        }
        document = doc.toUtf8(true);
    } catch (const std::exception&) {
        m_services.Messages.ShowInformation(QStringLiteral("Błąd tworzenia pliku eksportu."), 1);
        return;
    }
    // The old file is removed before the new one is opened. If opening fails, or fewer bytes are
    // written than the document holds, the old file is already gone and only the message is shown.
    QFile::remove(fileName);
    QFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(document) != document.size()) {
        m_services.Messages.ShowInformation(QStringLiteral("Błąd tworzenia pliku eksportu."), 1);
        return;
    }
}
