// The concrete streams are named after what they run over:
//   QN_IOF_RW<CArchive>       reads and writes an archive (the editor's files);
//   QN_IOF_R<ResourceBuffer>  only reads, from a memory block or a file (object
//                             templates, sounds, the embedded project, the
//                             players' project file).
// Neither owns what it runs over; whoever builds one keeps the source alive.
#pragma once

template <class Source>
class QN_IOF_R;

template <class Source>
class QN_IOF_RW;
