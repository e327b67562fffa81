// Document templates: which document, frame and view classes make up one kind
// of document, and its doc string: one string-table entry of seven fields
// separated by "\n" (window title, document name, file-new name, filter name,
// filter extensions ";"-separated, file type id, file type name).
//
// CSingleDocTemplate keeps one document: a new or opened file reuses it and its
// frame. Classes are made by factory functions (MakeSingleDocTemplate<D, F, V>).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mfc/CmdTarget.h"

class CDocument;
class CFrameWnd;
class CView;

// What a frame needs to create its view for a document.
struct CCreateContext {
  std::function<CView*()> newView;
  CDocument* document = nullptr;
  class CDocTemplate* docTemplate = nullptr;
};

class CDocTemplate : public CCmdTarget {
 public:
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

  CDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument, std::function<CFrameWnd*()> newFrame,
               std::function<CView*()> newView);

  UINT GetResourceId() const { return m_nIDResource; }
  // False when the field is empty or the doc string is missing.
  bool GetDocString(std::wstring& value, DocStringIndex index) const;
  std::wstring GetDocString(DocStringIndex index) const;
  bool HasDocString() const { return !docString_.empty(); }
  // The filter extensions, each with its dot (".kve").
  std::vector<std::wstring> GetExtensions() const;

  virtual CDocument* OpenDocumentFile(LPCWSTR path, bool makeVisible = true) = 0;
  virtual CDocument* GetOpenDocument() const = 0;
  virtual Confidence MatchDocType(LPCWSTR path, CDocument** match) const;

  CDocument* CreateNewDocument();
  CFrameWnd* CreateNewFrame(CDocument* document);
  void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible);
  void SetDefaultTitle(CDocument* document);

  UINT m_nIDResource;

 protected:
  std::function<CDocument*()> newDocument_;
  std::function<CFrameWnd*()> newFrame_;
  std::function<CView*()> newView_;

 private:
  std::wstring docString_;
};

class CSingleDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
  ~CSingleDocTemplate() override;

  CDocument* OpenDocumentFile(LPCWSTR path, bool makeVisible = true) override;
  CDocument* GetOpenDocument() const override { return document_.get(); }

 private:
  std::unique_ptr<CDocument> document_;
};

template <class Document, class Frame, class View>
CSingleDocTemplate* MakeSingleDocTemplate(UINT resourceId) {
  return new CSingleDocTemplate(
      resourceId, [] { return static_cast<CDocument*>(new Document); },
      [] { return static_cast<CFrameWnd*>(new Frame); }, [] { return static_cast<CView*>(new View); });
}
