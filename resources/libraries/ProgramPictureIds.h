/* The pictures that every rendering program (the editor and both players)
   carries in its own resources as "KQB" frame sets, in the same form as the
   libraries' pictures: the lake mirror's wave heights and the edit handles
   that a light draws on the corners of a picture being placed. Only #define
   lines: windres reads this file too. */
#ifndef ORVENDEL_RESOURCES_PROGRAM_PICTURE_IDS_H
#define ORVENDEL_RESOURCES_PROGRAM_PICTURE_IDS_H

/* Tiling wave heights in the red channel (256 x 256). */
#define PROGRAM_PIC_WAVE_HEIGHTS 2
/* Corner handles (64 x 64, on transparency), each pointing into its corner. */
#define PROGRAM_PIC_HANDLE_LEFT_TOP 54
#define PROGRAM_PIC_HANDLE_RIGHT_TOP 55
#define PROGRAM_PIC_HANDLE_RIGHT_BOTTOM 56
#define PROGRAM_PIC_HANDLE_LEFT_BOTTOM 57
/* The handle of every corner outside corner mode: a ring. */
#define PROGRAM_PIC_HANDLE_RING 61

#endif
