/*
 * Tests drive TContainerIniSaver over a form of Qt controls: SaveState writes the state of each
 * kept control into one INI section of a file, and LoadState reads it back into a form built
 * afresh. The Window helper builds a checkbox, radio button, combo box, line edit, checkable list
 * and spin box, with two of them nested in a panel. fileText reads the written file back as UTF-8
 * so the tests can match its lines. In each test the save runs before the file is read, and the
 * load runs on a form whose controls are set differently.
 */
#include "ContainerIniSaver.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A batch window's controls: the kinds the saver keeps, and one it passes over.
struct Window {
    // The form owns every control below through Qt parenting, so the raw pointers are freed along
    // with it.
    QWidget form;
    QCheckBox* check;
    QRadioButton* radio;
    QComboBox* combo;
    QLineEdit* edit;
    QListWidget* list;
    QSpinBox* spin;

    // The list items can be replaced so the restoring cases can change the list's contents between
    // a save and a load.
    explicit Window(const QStringList& items = {QStringLiteral("PIT-37"), QStringLiteral("PIT-38"), QStringLiteral("PIT/O")})
    {
        form.setObjectName(QStringLiteral("frmEdeklaracjeMasowe"));
        auto* panel = new QWidget(&form); // nested: found depth first
        check = new QCheckBox(panel);
        check->setObjectName(QStringLiteral("cbDrukuj"));
        radio = new QRadioButton(&form);
        radio->setObjectName(QStringLiteral("rbTestowa"));
        combo = new QComboBox(&form);
        combo->setObjectName(QStringLiteral("cbFolder"));
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("edtKatalog"));
        list = new QListWidget(&form);
        list->setObjectName(QStringLiteral("clbDane"));
        for (const QString& t : items) {
            auto* item = new QListWidgetItem(t, list);
            // Items start user-checkable and unchecked, so any tick seen later was set by the test
            // or by the saver.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        spin = new QSpinBox(&form);
        spin->setObjectName(QStringLiteral("seIle"));
    }

    // Returns the texts of the checked items in list order; with items 0 and 2 checked it gives
    // PIT-37 and PIT/O.
    QStringList ticked() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    }
};

QString fileText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // Read as UTF-8 so the "ą" in the edit's text compares equal.
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(ContainerIniSaver, SavesAndRestoresEveryKindUnderTheFixedSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("esfsf.ini"));
    {
        Window w;
        w.check->setChecked(true);
        w.radio->setChecked(true);
        w.combo->setCurrentIndex(1);
        w.edit->setText(QStringLiteral("/home/jan/PDF ą"));
        w.list->item(0)->setCheckState(Qt::Checked);
        w.list->item(2)->setCheckState(Qt::Checked);
        w.spin->setValue(7);
        TContainerIniSaver saver(path, &w.form);
        saver.SectionName = QStringLiteral("frmEdeklaracjeMasowe");
        saver.SaveState();
    }
    const QString text = fileText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("[frmEdeklaracjeMasowe]")));
    EXPECT_TRUE(text.contains(QStringLiteral("cbDrukuj=1")));
    // A list is stored as its ticked texts, each followed by ";": items 0 and 2 give
    // "PIT-37;PIT/O;".
    EXPECT_TRUE(text.contains(QStringLiteral("clbDane=PIT-37;PIT/O;")));
    EXPECT_FALSE(text.contains(QStringLiteral("seIle"))) << "a spin box is passed over";
    EXPECT_FALSE(text.contains(QStringLiteral("qt_"))) << "inner parts of Qt controls are not controls";

    Window w;
    TContainerIniSaver saver(path, &w.form);
    saver.SectionName = QStringLiteral("frmEdeklaracjeMasowe");
    saver.LoadState();
    EXPECT_TRUE(w.check->isChecked());
    EXPECT_TRUE(w.radio->isChecked());
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("b"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("/home/jan/PDF ą"));
    EXPECT_EQ(w.ticked(), (QStringList{QStringLiteral("PIT-37"), QStringLiteral("PIT/O")}));
    // The spin box is not saved, so it keeps its starting value of 0.
    EXPECT_EQ(w.spin->value(), 0);
}

// No SectionName is set, so the section takes the form's object name.
TEST(ContainerIniSaver, SectionDefaultsToTheWindowNameAndExcludedControlsAreLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eifsf.ini"));
    Window w;
    w.edit->setText(QStringLiteral("x"));
    w.list->item(1)->setCheckState(Qt::Checked);
    TContainerIniSaver saver(path, &w.form);
    saver.Exclude(QStringLiteral("clbDane"));
    saver.SaveState();
    const QString text = fileText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("[frmEdeklaracjeMasowe]")));
    EXPECT_FALSE(text.contains(QStringLiteral("clbDane")));

    // The item is unticked after the save, so a reset by the load would not show; only a restored
    // tick would.
    w.list->item(1)->setCheckState(Qt::Unchecked);
    saver.LoadState();
    EXPECT_TRUE(w.ticked().isEmpty()) << "excluded: not restored either";
}

TEST(ContainerIniSaver, RestoringCopesWithChangedItemsAndMissingEntries)
{
    struct Case {
        const char* stored;
        QStringList items;
        QStringList ticked;
    };
    // Each case pairs a stored list line with the list's items and the ticks expected after
    // loading.
    const Case cases[] = {
        {"clbDane=PIT-37;PIT-38;", {"PIT-37", "PIT-36"}, {"PIT-37"}},       // a text that is gone loses its tick
        {"clbDane=pit-38;", {"PIT-37", "PIT-38"}, {"PIT-38"}},              // matched without regard to case
        {"clbDane=A;B;", {"A;B", "C"}, {}},                                  // a text with ";" cannot come back
        {"other=1", {"A"}, {}},                                              // no entry: nothing ticked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("eifsf.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file stores cbDrukuj as a non-number and has no edtKatalog entry, which the last
        // two checks rely on.
        f.write(QByteArray("[frmEdeklaracjeMasowe]\ncbDrukuj=abc\n") + c.stored + "\n");
        f.close();
        Window w(c.items);
        w.check->setChecked(true);
        w.edit->setText(QStringLiteral("before"));
        // Every item is ticked first, so the load must untick whatever the stored line does not
        // name.
        for (int i = 0; i < w.list->count(); ++i)
            w.list->item(i)->setCheckState(Qt::Checked);
        TContainerIniSaver saver(path, &w.form);
        saver.LoadState();
        EXPECT_EQ(w.ticked(), c.ticked);
        EXPECT_FALSE(w.check->isChecked()) << "not a number: false";
        EXPECT_EQ(w.edit->text(), QString()) << "absent: empty";
    }
}
