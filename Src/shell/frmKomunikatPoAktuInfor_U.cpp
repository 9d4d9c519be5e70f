/*
 * A fixed message dialog with a picture and two lines of text side by side, and a right-aligned
 * close button below them. All of its work happens in the constructor; after that, the close
 * button is the only thing the user can do with it.
 */
#include "frmKomunikatPoAktuInfor_U.h"

#include "HouseLook_U.h"
#include "TorvanButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmKomunikatPoAktuInfor::TfrmKomunikatPoAktuInfor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKomunikatPoAktuInfor"));
    setWindowTitle(QStringLiteral("Aktualizacja programu Zenobar 2017"));
    setStyleSheet(QStringLiteral("QDialog{background:#E9F2F9;} QLabel{color:#132852;}"));
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(MessagePicture(6));
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    // The leading spaces in the second line of each text push it roughly under the middle of the
    // first line, because the label itself stays left-aligned.
    auto* first = new QLabel(QStringLiteral("Aktualizacja programu Zenobar 2017\n              przebiegła pomyślnie"), this);
    first->setObjectName(QStringLiteral("Label1"));
    first->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 16, true));
    auto* second = new QLabel(
        QStringLiteral("Uruchom program, aby rozpocząć wypełnianie\n         deklaracji podatkowych za rok 2017"), this);
    second->setObjectName(QStringLiteral("Label2"));
    second->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13));
    texts->addWidget(first);
    texts->addWidget(second);
    row->addLayout(texts);
    root->addLayout(row);
    auto* close = new TTorvanButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("btnZamknij"));
    close->setMinimumSize(96, 28);
    // The button accepts the dialog instead of rejecting it, so a caller running exec() gets
    // QDialog::Accepted back; the title bar's close box still rejects as QDialog normally does.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    root->addWidget(close, 0, Qt::AlignRight);
}
