#pragma once

#include "api/dictionary.h"

#include <QDialog>

class PageHeader;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class PageContext;

// What the server knows of a dictionary verifier.
using VerifikatorInfo = api::VerifierInfo;

// The details of one dictionary verifier, read only.
class Tfverifikator_info : public QDialog {
    Q_OBJECT
public:
    Tfverifikator_info(PageContext& ctx, const VerifikatorInfo& info);

    PageHeader* fverifikator_infoJudul;
    QLineEdit* edNip;
    QLineEdit* edNama;
    QLineEdit* edGolongan;
    QLineEdit* edJabatan;
    QLineEdit* edUnit;
    QLineEdit* edInduk;
    QLineEdit* edLevel;
    QLineEdit* edJumlah;
    QPlainTextEdit* mmJabatan;
    QPushButton* btTutup;
};
