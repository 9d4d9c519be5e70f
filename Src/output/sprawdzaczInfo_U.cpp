/*
 * Builds the window that lists the checker's information rows and lets the user go back or go on.
 * The constructor lays out a wrapped explanation with two bold coloured words placed over runs of
 * blanks in its text, a message list showing whole texts, and two buttons that take the place of
 * the base's close button and set mrCancel or mrOk. ShowCheckerInfo copies the editor's rows into
 * a new window, runs it modally and turns the result into a bool.
 */
#include "sprawdzaczInfo_U.h"

#include "HouseLook_U.h"
#include "TorvanButton.h"
#include "ProgramServices_U.h"
#include "TorvanMessagesList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSprawdzaczInfo::TfrmSprawdzaczInfo(TModalWindows* modal, QWidget* parent)
    : TwzShow(modal, QStringLiteral("Informacja po sprawdzeniu deklaracji"), parent)
{
    setObjectName(QStringLiteral("frmSprawdzaczInfo"));
    auto* column = new QVBoxLayout(pnlZawartosc);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    Label6 = new QLabel(pnlZawartosc);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    Label6->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13));
    // The runs of 17 and 21 blanks after each "Informacje" leave room for the coloured ZIELONE and
    // CZERWONE labels placed over them.
    Label6->setText(QStringLiteral("W deklaracji wskazane zostały miejsca, które można dodatkowo skontrolować.\n")
                    + QStringLiteral("Informacje") + QString(17, u' ')
                    + QStringLiteral("opisują sytuacje formalnie dopuszczalne, ale warto sprawdzić, czy nie jest to "
                                     "pomyłka.\n")
                    + QStringLiteral("Informacje") + QString(21, u' ')
                    + QStringLiteral("wskazują na sytuację formalnie nieprawidłową, którą należy poprawić albo "
                                     "zignorować w przypadku nietypowej sytuacji podatkowej."));
    column->addWidget(Label6);
    // The two colour words sit in the gaps the explanation leaves for them.
    const QFontMetrics metrics(Label6->font());
    // The gap starts after "Informacje" and one blank, measured in the label's own font. Label1
    // and Label2 are children of Label6, so their positions are relative to its text.
    const int gapLeft = metrics.horizontalAdvance(QStringLiteral("Informacje "));
    const int lineHeight = metrics.lineSpacing();
    Label1 = new QLabel(QStringLiteral("ZIELONE"), Label6);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13, true));
    Label1->setStyleSheet(QStringLiteral("color:green"));
    // One line spacing down lands on the second text line, as long as the opening sentence does
    // not wrap.
    Label1->move(gapLeft, lineHeight);
    Label2 = new QLabel(QStringLiteral("CZERWONE"), Label6);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13, true));
    Label2->setStyleSheet(QStringLiteral("color:red"));
    // Two line spacings down lands on the third line, beside the second "Informacje".
    Label2->move(gapLeft, 2 * lineHeight);
    // Only information rows reach the window; errors stop the output first.
    Label2->hide();
    mlInformacje = new TTorvanMessagesList(pnlZawartosc);
    mlInformacje->setObjectName(QStringLiteral("mlInformacje"));
    mlInformacje->SetRowSelect(true);
    mlInformacje->SetShowColumnHeaders(false);
    // The messages are read here before going on: each one whole.
    mlInformacje->SetWholeTexts(true);
    column->addWidget(mlInformacje, 1);
    // The window's own two buttons take the place of the base's close button.
    btnZamknij->hide();
    auto* bar = static_cast<QHBoxLayout*>(pnlPrzyciski->layout());
    bZamknijUruchom = new QPushButton(QStringLiteral("Wróć, aby skontrolować"), pnlPrzyciski);
    bZamknijUruchom->setObjectName(QStringLiteral("bZamknijUruchom"));
    bZamknijUruchom->setAutoDefault(false);
    bWyslijBezPodpisu = new QPushButton(QStringLiteral("Kontynuuj"), pnlPrzyciski);
    bWyslijBezPodpisu->setObjectName(QStringLiteral("bWyslijBezPodpisu"));
    bWyslijBezPodpisu->setDefault(true);
    // Inserting at count() - 1 places each button before the bar's last item. bZamknijUruchom
    // therefore ends up left of bWyslijBezPodpisu.
    bar->insertWidget(bar->count() - 1, bZamknijUruchom);
    bar->insertWidget(bar->count() - 1, bWyslijBezPodpisu);
    // Each button closes the modal run with its own result: mrCancel to go back and check, mrOk to
    // continue.
    connect(bZamknijUruchom, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(bWyslijBezPodpisu, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    // The client area of 944 by 262 pixels below the title bar.
    resize(944 + 4, 262 + 24 + 2 + pnlPrzyciski->height());
}

bool ShowCheckerInfo(TProgramServices& services, const TTorvanMessagesList& editorMessages, QWidget* parent)
{
    // The window exists only for this call; its list starts empty here and is filled from the
    // editor's list.
    TfrmSprawdzaczInfo window(services.Modal, parent);
    window.mlInformacje->ClearMessages();
    for (int i = 0; i < editorMessages.RowCount(); ++i) {
        const QTreeWidgetItem* row = editorMessages.Row(i);
        // The list shows a caption and a text each followed by two blanks.
        QString caption = row->text(0);
        // Only a pair of trailing blanks is removed. A caption with one blank or none is copied
        // unchanged.
        if (caption.endsWith(QStringLiteral("  ")))
            caption.chop(2);
        // The row's kind and tooltip text are carried over with the trimmed caption, so the window
        // shows the same kinds of rows as the editor.
        window.mlInformacje->AddMessage(TTorvanMessagesList::RowKind(row), caption,
                                        TTorvanMessagesList::RowToolTip(row));
    }
    // Escape and the title bar's close give mrCancel through CloseRequested, so only Kontynuuj
    // returns true.
    return window.ShowModal() == mrOk;
}
