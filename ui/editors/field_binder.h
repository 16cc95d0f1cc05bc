#pragma once
// An editor's controls bound to its model. Each form lists its fields in a table: the caption,
// the controls' object name, how the field is read from and written into the model, and for a
// number its bar's scale and range. The binder makes the controls, shows the model in them,
// and turns every edit of the user's (a bar moved, a box left with a number its bar can hold,
// a box ticked) into a change of that one field, which the form makes through the document.
// Nothing is read back from a control afterwards: the document's changed signal shows the
// model again, in this form and in every other open view.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QScrollBar>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/number_text.h"
#include "engine/numeric_settings.h"
#include "ui/widgets/box_slider.h"

namespace zorlan::ui {

// A number shown in a text box and a scroll bar: "txt" and "hsb" followed by the name, with a
// label "lbl" + name when it has a caption.
template <class Model>
struct NumberField {
  QString caption;
  QString name;
  std::function<float(const Model&)> read;
  std::function<void(Model&, float)> write;
  float scale = 1;   // the bar's position is the value times the scale
  NumberRange range;  // the values the bar can take
};

// A yes or no shown in a check box named "chk" + name.
template <class Model>
struct CheckField {
  QString caption;
  QString name;
  std::function<bool(const Model&)> read;
  std::function<void(Model&, bool)> write;
};

template <class Model>
class FieldBinder {
 public:
  // A field edited: the change, made to the model shown already, for the form to make to
  // the model it stands for.
  using Change = std::function<void(Model&)>;
  using Edit = std::function<void(const Change& change)>;

  // `couplings` owns the boxes' couplings and the connections (see BoxSlider); `rules` say
  // how a box takes the focus and a text its bar refuses.
  FieldBinder(std::vector<NumberField<Model>> numbers, std::vector<CheckField<Model>> checks, BoxRules rules,
              QObject* couplings, Edit edit)
      : numbers_(std::move(numbers)), checks_(std::move(checks)), edit_(std::move(edit)) {
    for (size_t k = 0; k < numbers_.size(); ++k) MakeNumber(k, rules, couplings);
    for (size_t k = 0; k < checks_.size(); ++k) MakeCheck(k, couplings);
  }

  // The controls the form placed belong to it; the others go with the binder.
  ~FieldBinder() {
    for (size_t k = 0; k < sliders_.size(); ++k)
      for (QWidget* control : {static_cast<QWidget*>(sliders_[k]->Box()), static_cast<QWidget*>(sliders_[k]->Bar()),
                               static_cast<QWidget*>(captions_[k])})
        if (control && !control->parent()) delete control;
    for (QCheckBox* box : boxes_)
      if (!box->parent()) delete box;
  }
  FieldBinder(const FieldBinder&) = delete;
  FieldBinder& operator=(const FieldBinder&) = delete;

  QLineEdit* Box(int k) const { return sliders_[k]->Box(); }
  QScrollBar* Bar(int k) const { return sliders_[k]->Bar(); }
  QLabel* Caption(int k) const { return captions_[k]; }
  QCheckBox* Check(int k) const { return boxes_[k]; }

  // The model into every control.
  void ShowAll(const Model& model) {
    shown_.assign(numbers_.size(), std::nullopt);
    Show(model);
  }
  // The model into the controls that show another value; a box holding a text its bar refused
  // keeps it while its field is unchanged.
  void Show(const Model& model) {
    model_ = model;
    const bool wasFilling = std::exchange(filling_, true);
    for (size_t k = 0; k < numbers_.size(); ++k) {
      const float value = numbers_[k].read(model);
      if (shown_[k] == value) continue;
      shown_[k] = value;
      sliders_[k]->Show(value);
    }
    for (size_t k = 0; k < checks_.size(); ++k) boxes_[k]->setChecked(checks_[k].read(model));
    filling_ = wasFilling;
  }
  // The model as the controls show it.
  const Model& Shown() const { return *model_; }
  // The model as the controls can show it: every number at the nearest value of its bar,
  // every yes or no as its box shows it.
  Model Showable(Model model) const {
    for (size_t k = 0; k < numbers_.size(); ++k) {
      const QScrollBar* bar = sliders_[k]->Bar();
      const float scaled = numbers_[k].read(model) * numbers_[k].scale;
      const float nearest = std::clamp(scaled, static_cast<float>(bar->minimum()), static_cast<float>(bar->maximum()));
      numbers_[k].write(model, static_cast<float>(RoundHalfEven(nearest)) / numbers_[k].scale);
    }
    for (const CheckField<Model>& check : checks_) check.write(model, check.read(model));
    return model;
  }
  // The model as showing it leaves it: a number whose bar moves to show it takes the bar's
  // value, the bar rewriting its box; one whose bar stays, or cannot show it, keeps its own.
  Model Displayed(Model model) const {
    for (size_t k = 0; k < numbers_.size(); ++k) {
      const std::optional<int> position = sliders_[k]->PositionOf(numbers_[k].read(model));
      if (position && *position != sliders_[k]->Bar()->value())
        numbers_[k].write(model, static_cast<float>(*position) / numbers_[k].scale);
    }
    return model;
  }

 private:
  void MakeNumber(size_t k, BoxRules rules, QObject* couplings) {
    const NumberField<Model>& f = numbers_[k];
    auto* box = new QLineEdit;
    box->setObjectName("txt" + f.name);
    auto* bar = new QScrollBar(Qt::Horizontal);
    bar->setObjectName("hsb" + f.name);
    bar->setRange(RoundHalfEven(f.range.lowest * f.scale), RoundHalfEven(f.range.highest * f.scale));
    bar->setPageStep(10);
    rules.scale = f.scale;
    sliders_.push_back(new BoxSlider(box, bar, rules, couplings));
    captions_.push_back(f.caption.isEmpty() ? nullptr : new QLabel(f.caption));
    if (captions_.back()) captions_.back()->setObjectName("lbl" + f.name);
    shown_.push_back(std::nullopt);
    QObject::connect(bar, &QScrollBar::valueChanged, couplings,
                     [this, k, scale = f.scale](int position) { Edited(k, static_cast<float>(position) / scale); });
    QObject::connect(sliders_.back(), &BoxSlider::Left, couplings, [this, k] { BoxLeft(k); });
  }

  void MakeCheck(size_t k, QObject* couplings) {
    auto* box = new QCheckBox(checks_[k].caption);
    box->setObjectName("chk" + checks_[k].name);
    boxes_.push_back(box);
    QObject::connect(box, &QCheckBox::toggled, couplings, [this, k](bool checked) {
      if (filling_ || !model_) return;
      Apply([this, k, checked](Model& m) { checks_[k].write(m, checked); });
    });
  }

  // A number the box's rule let through: a finer one than its bar shows, or the bar's own.
  void BoxLeft(size_t k) {
    const std::optional<float> typed = ParseNumber(Box(static_cast<int>(k))->text());
    const int position = Bar(static_cast<int>(k))->value();
    if (!typed || RoundHalfEven(*typed * numbers_[k].scale) != position) return;
    if (model_ && numbers_[k].read(*model_) != *typed) Edited(k, *typed);
  }

  void Edited(size_t k, float value) {
    if (filling_ || !model_) return;
    shown_[k] = value;
    Apply([this, k, value](Model& m) { numbers_[k].write(m, value); });
  }

  void Apply(const Change& change) {
    change(*model_);
    edit_(change);
  }

  std::vector<NumberField<Model>> numbers_;
  std::vector<CheckField<Model>> checks_;
  Edit edit_;
  std::vector<BoxSlider*> sliders_;
  std::vector<QLabel*> captions_;
  std::vector<QCheckBox*> boxes_;
  std::vector<std::optional<float>> shown_;  // the value each number's controls show; none: unknown
  std::optional<Model> model_;               // the model as last shown or edited
  bool filling_ = false;
};

}  // namespace zorlan::ui
