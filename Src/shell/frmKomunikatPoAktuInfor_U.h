#pragma once
// The notice shown once after the program was updated.
#include <QDialog>

class TfrmKomunikatPoAktuInfor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKomunikatPoAktuInfor(QWidget* parent = nullptr);
};
