#include "SceneMusic.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Filter names are limited to MAX_FILTER_NAME units with the terminator.
std::wstring FilterNameFor(const std::wstring& path) { return path.substr(0, MAX_FILTER_NAME - 1); }

// The filter's pins of one direction.
std::vector<ComRef<IPin>> PinsOf(IBaseFilter* filter, PIN_DIRECTION wanted) {
  std::vector<ComRef<IPin>> found;
  ComRef<IEnumPins> pins;
  if (FAILED(filter->EnumPins(pins.Put()))) return found;
  for (IPin* raw = nullptr; pins->Next(1, &raw, nullptr) == S_OK;) {
    auto pin = ComRef<IPin>::Adopt(raw);
    PIN_DIRECTION direction{};
    if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted) found.push_back(std::move(pin));
  }
  return found;
}

}  // namespace

long DirectShowVolume(int volume, bool mute) {
  if (mute) return kSilentVolume;
  const int clamped = std::clamp(volume, 0, 100);
  return static_cast<long>(static_cast<float>(clamped * 100 - 10000) * 0.4f);
}

bool SceneMusic::Init(HWND notifyWindow) {
  const HRESULT com = CoInitialize(nullptr);
  // Another apartment kind already set up on this thread serves as well; only
  // a successful call of our own is balanced in Release.
  if (FAILED(com) && com != RPC_E_CHANGED_MODE) return false;
  comInitialized_ = SUCCEEDED(com);
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                              IID_IGraphBuilder, reinterpret_cast<void**>(graph_.Put()))))
    return false;
  if (FAILED(graph_->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(control_.Put()))) ||
      FAILED(graph_->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(seeking_.Put()))) ||
      FAILED(graph_->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(events_.Put()))) ||
      FAILED(graph_->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(audio_.Put()))))
    return false;
  return SUCCEEDED(events_->SetNotifyWindow(reinterpret_cast<OAHWND>(notifyWindow), kMusicEventMessage, 0));
}

void SceneMusic::Release() {
  StopPlaying();
  if (events_) events_->SetNotifyWindow(0, 0, 0);  // no message may reach a window after this
  source_.Reset();
  sourcePath_.clear();
  audio_.Reset();
  events_.Reset();
  seeking_.Reset();
  control_.Reset();
  graph_.Reset();
  if (std::exchange(comInitialized_, false)) CoUninitialize();
}

bool SceneMusic::PlayFile(const std::wstring& path) {
  if (!graph_ || !control_) return false;
  if (source_ && path == sourcePath_ && PlayAgain()) return true;
  StopPlaying();
  ClearGraph();
  if (FAILED(graph_->AddSourceFilter(path.c_str(), FilterNameFor(path).c_str(), source_.Put()))) {
    source_.Reset();
    return false;
  }
  if (!RenderSource()) {
    ClearGraph();
    return false;
  }
  sourcePath_ = path;
  SeekToStart();
  return Run();
}

// The file that the graph holds starts over: the graph is kept, and with it
// the streaming threads and objects that rendering a file makes, which a
// rebuild for every repeat of a one-track list would make anew each time.
// False when stopping removed the filters (the track was still under way).
bool SceneMusic::PlayAgain() {
  StopPlaying();
  if (!source_) return false;
  SeekToStart();
  return Run();
}

bool SceneMusic::Run() {
  SetDirectShowVolume(volume_);
  streamEnded_ = false;
  if (FAILED(control_->Run())) {
    StopPlaying();
    return false;
  }
  state_ = State::Running;
  return true;
}

// A graph is stopped with no sample on its way into a decoder. The graph
// stops its filters downstream first, and Wine's decoder filters free their
// decoder as they stop while the splitter's streaming thread may still hand
// them a sample, which then meets freed memory: the whole player crashes,
// mostly as it ends. A stream that has delivered its end leaves that thread
// waiting. One still under way is flushed first: a flushing pin refuses
// every sample before its filter touches it, and the flush goes on down to
// the renderer, which lets go of a sample it holds. A flushed graph is not
// run again (its pins stay flushing): its filters are removed, and the next
// play renders the file anew.
void SceneMusic::StopPlaying() {
  const bool flush = control_ && state_ != State::Stopped && !streamEnded_;
  if (flush) FlushStreams();
  if (control_) control_->Stop();
  state_ = State::Stopped;
  if (flush) ClearGraph();
}

// The input pins that the streaming threads push samples into: those fed by
// the filter that reads the file (the source itself when it parses the file,
// else the parser behind its reader pin).
void SceneMusic::FlushStreams() {
  for (const ComRef<IBaseFilter>& filter : StreamingFilters())
    for (const ComRef<IPin>& output : PinsOf(filter.Get(), PINDIR_OUTPUT)) {
      ComRef<IPin> input;
      if (SUCCEEDED(output->ConnectedTo(input.Put())) && input) input->BeginFlush();
    }
}

std::vector<ComRef<IBaseFilter>> SceneMusic::StreamingFilters() const {
  std::vector<ComRef<IBaseFilter>> filters;
  if (!source_) return filters;
  for (const ComRef<IPin>& output : PinsOf(source_.Get(), PINDIR_OUTPUT)) {
    ComRef<IAsyncReader> reader;
    if (FAILED(output->QueryInterface(IID_IAsyncReader, reinterpret_cast<void**>(reader.Put())))) {
      filters.push_back(source_);
      return filters;
    }
    ComRef<IPin> input;
    PIN_INFO info{};
    if (SUCCEEDED(output->ConnectedTo(input.Put())) && input && SUCCEEDED(input->QueryPinInfo(&info)) && info.pFilter)
      filters.push_back(ComRef<IBaseFilter>::Adopt(info.pFilter));
  }
  return filters;
}

void SceneMusic::NoteStreamEvent(long code) {
  if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_ERRORABORTEX || code == EC_USERABORT)
    streamEnded_ = true;
}

void SceneMusic::Pause() {
  if (state_ != State::Running || FAILED(control_->Pause())) return;
  state_ = State::Paused;
}

void SceneMusic::Resume() {
  if (state_ != State::Paused || FAILED(control_->Run())) return;
  state_ = State::Running;
}

void SceneMusic::SetDirectShowVolume(long volume) {
  volume_ = volume;
  if (audio_) audio_->put_Volume(volume);
}

bool SceneMusic::IsRunning() const {
  OAFilterState state = State_Stopped;
  return control_ && control_->GetState(0, &state) == S_OK && state == State_Running;
}

std::optional<long> SceneMusic::GraphVolume() const {
  long volume = 0;
  if (!audio_ || FAILED(audio_->get_Volume(&volume))) return std::nullopt;
  return volume;
}

long SceneMusic::NextEvent() {
  if (!events_) return -1;
  long code = 0;
  LONG_PTR first = 0;
  LONG_PTR second = 0;
  if (FAILED(events_->GetEvent(&code, &first, &second, 0))) return -1;
  events_->FreeEventParams(code, first, second);
  NoteStreamEvent(code);
  return code;
}

// Each track is rendered into an empty graph: no parser, decoder or renderer
// carries the state of one file into the next. Wine's streaming threads can
// crash when a decoder taken into a second chain is stopped.
void SceneMusic::ClearGraph() {
  source_.Reset();
  sourcePath_.clear();
  ComRef<IEnumFilters> enumerator;
  if (!graph_ || FAILED(graph_->EnumFilters(enumerator.Put()))) return;
  std::vector<ComRef<IBaseFilter>> filters;
  for (IBaseFilter* filter = nullptr; enumerator->Next(1, &filter, nullptr) == S_OK;)
    filters.push_back(ComRef<IBaseFilter>::Adopt(filter));
  enumerator.Reset();
  for (const auto& filter : filters) graph_->RemoveFilter(filter.Get());
}

bool SceneMusic::RenderSource() {
  ComRef<IPin> output;
  if (SUCCEEDED(source_->FindPin(L"Output", output.Put())) && output)
    return SUCCEEDED(graph_->Render(output.Get()));
  // Sources that parse their files themselves name their pins after the
  // streams: render every output, as RenderFile would.
  return RenderOutputPins();
}

bool SceneMusic::RenderOutputPins() {
  bool rendered = false;
  for (const ComRef<IPin>& pin : PinsOf(source_.Get(), PINDIR_OUTPUT))
    rendered = SUCCEEDED(graph_->Render(pin.Get())) || rendered;
  return rendered;
}

void SceneMusic::SeekToStart() {
  if (!seeking_) return;
  LONGLONG start = 0;
  seeking_->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
}
