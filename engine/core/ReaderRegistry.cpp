/*
 * Gives each of the three families a non-template entry point for its registry and its record
 * reader, each forwarding to RegistryOf or ReadRecord.
 */
#include "ReaderRegistry.h"

ReaderRegistry<QN_ABObj_Constructor>& GetReaderRegistry() { return RegistryOf<QN_ABObj_Constructor>(); }
ReaderRegistry<QN_2D_Light>& GetLightReaderRegistry() { return RegistryOf<QN_2D_Light>(); }
ReaderRegistry<QN_SlideContainer>& GetSlideReaderRegistry() { return RegistryOf<QN_SlideContainer>(); }

QN_ABObj_Constructor* ReadSceneObject(QN_IOF_Virtual& stream) { return ReadRecord<QN_ABObj_Constructor>(stream); }
QN_2D_Light* ReadLightRecord(QN_IOF_Virtual& stream) { return ReadRecord<QN_2D_Light>(stream); }
QN_SlideContainer* ReadSlideRecord(QN_IOF_Virtual& stream) { return ReadRecord<QN_SlideContainer>(stream); }
