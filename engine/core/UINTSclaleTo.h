// Scaled parameters: a value that the user edits (typically a slider position)
// and the number the engine uses, scaled = offset + scale x value.
//
// The parameter observes itself, right after its undo controller, so the
// scaled number is up to date before any binder or control hears of a change
// (undo and redo included). The owner sets scale and offset after
// construction.
//
// UINTSclaleTo<float>, UINTSclaleTo<unsigned char>: an unsigned value scaled
// to a float or to a byte (the float result cut to an integer first).
// MediaFloat<unsigned int>: the same as UINTSclaleTo<float>.
#pragma once

#include <limits>
#include <type_traits>

#include "MediaParam.h"
#include "MediaParamT.h"

template <class V, class R>
class ScaledParam : public MediaParamT<V>, public MediaControlT<MediaParamT<V>> {
 public:
  ScaledParam() : ScaledParam(V{}) {}
  explicit ScaledParam(V value, float scale = 1.0f, float offset = 0.0f)
      : MediaParamT<V>(value), scale_(scale), offset_(offset) {
    BindControl(*this, *this);
  }
  ScaledParam(const ScaledParam& other)
      : MediaParamT<V>(other), MediaControlT<MediaParamT<V>>(), scale_(other.scale_), offset_(other.offset_) {
    BindControl(*this, *this);
  }

  R Scaled() const { return scaled_; }
  float Scale() const { return scale_; }
  float Offset() const { return offset_; }

  // Recomputes the scaled number; nobody is told.
  void SetScale(float scale, float offset = 0.0f) {
    scale_ = scale;
    offset_ = offset;
    Rescale();
  }

  void OnParamChanged(MediaControl*) override { Rescale(); }

 private:
  // An integral result is held to its type's range: a value past the one the
  // editor offers must not wrap round (a byte of -2 would be 254).
  void Rescale() {
    const float scaled = offset_ + scale_ * static_cast<float>(this->Value());
    if constexpr (std::is_integral_v<R>) {
      if (scaled <= static_cast<float>(std::numeric_limits<R>::lowest()))
        scaled_ = std::numeric_limits<R>::lowest();
      else if (scaled >= static_cast<float>(std::numeric_limits<R>::max()))
        scaled_ = std::numeric_limits<R>::max();
      else
        scaled_ = static_cast<R>(static_cast<long long>(scaled));
    } else {
      scaled_ = static_cast<R>(scaled);
    }
  }

  R scaled_{};
  float scale_;
  float offset_;
};

template <class R>
class UINTSclaleTo : public ScaledParam<unsigned int, R> {
 public:
  using ScaledParam<unsigned int, R>::ScaledParam;
};

template <class V>
class MediaFloat : public ScaledParam<V, float> {
 public:
  using ScaledParam<V, float>::ScaledParam;
};
