// The scene root's record as the project file holds it: "QN_SlideShow_Light",
// version 1, with the slide list (an int32 count, then each slide's record,
// created through the slide registry) and the audio list (an int32 count, then
// "QN_AudioFile" records).
//
// Slide is the slide family (QN_SlideContainer in the programs). The full scene
// root, which also plays the slides, builds on the same list functions.
#pragma once

#include <vector>

#include "ObjectRecord.h"
#include "QN_AudioFile.h"
#include "QN_IOF_Item.h"
#include "RecordLists.h"
#include "SharedRef.h"

template <class Slide>
class SlideShowRecord : public QN_IOF_Item {
 public:
  static constexpr int kVersion = 1;

  std::vector<SharedRef<Slide>> slides;
  std::vector<SharedRef<QN_AudioFile>> audio;

  void Write(QN_IOF_Virtual& stream) const override {
    WriteRecordHeader(stream, L"QN_SlideShow_Light", kVersion);
    WriteSlideList(stream, slides);
    WriteItemList(stream, audio);
  }

  static void ReadFields(QN_IOF_Virtual& stream, SlideShowRecord& root, int /*version*/) {
    auto readSlides = ReadSlideList<Slide>(stream);
    auto readAudio = ReadSharedObjectList<QN_AudioFile>(stream);
    root.slides = std::move(readSlides);
    root.audio = std::move(readAudio);
  }
};
