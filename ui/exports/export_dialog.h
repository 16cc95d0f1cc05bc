#pragma once
// The dialog of an export: what to export and, for a picture, its scale. It is window-modal
// and answers through accepted(); the file is asked for after it.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QSpinBox;

namespace zorlan::ui {

class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  // `choices` in the combo box; a scale box (in per cent of the size shown) when `scaled`.
  ExportDialog(QWidget* parent, const QString& title, const QString& choiceCaption, const QStringList& choices,
               bool scaled);

  QComboBox* Choice() const { return choice_; }
  QSpinBox* Scale() const { return scale_; }  // null without a scale
  // The scale chosen as a factor: 1 for the size shown.
  double ScaleFactor() const;
  // A line above the buttons saying what the export holds.
  void SetNote(const QString& note);
  QString Note() const;

 private:
  QComboBox* choice_ = nullptr;
  QSpinBox* scale_ = nullptr;
  QLabel* note_ = nullptr;
};

}  // namespace zorlan::ui
