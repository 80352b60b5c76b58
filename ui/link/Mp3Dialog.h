#pragma once

#include <QDialog>
#include <map>

#include "download/Mp3Model.h"

class QListWidget;

// The sound window "MP3": the sound files to download, "开 始 传 送" (closes with OK, the
// progress window follows), "导 出" the image to a file, "清 除 文 件" on the display. Thin
// over CMp3Model.
class CMp3Dialog : public QDialog {
public:
    enum : int {
        IDC_LIST = 1758,
        IDC_ADD = 1759,
        IDC_DELETE = 1760,
        IDC_START_SEND = 1761,
        IDC_EXPORT = 1158,
        IDC_CLEAR_FILES = 1762,
    };

    explicit CMp3Dialog(QWidget* pParent = nullptr);

    CMp3Model& Model() { return m_model; }
    QWidget* GetDlgItem(int nId) const;
    QListWidget* List() const { return m_pList; }

    void FillMp3List();
    void OnAddFiles();
    void OnStartSend();

private:
    CMp3Model m_model;
    std::map<int, QWidget*> m_controls;
    QListWidget* m_pList = nullptr;
};
