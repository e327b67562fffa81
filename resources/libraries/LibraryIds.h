/* Resource ids of the stock resource libraries Lorvask.dll and
   Lorvask_sound.dll, shared by their resource scripts, the build step that
   writes object templates, and the tests. Only #define lines: windres reads
   this file too.

   Types: effects are RT_RCDATA (compiled effects), pictures are "KQB" frame
   sets (int32 n, n float frame times, int32 m, m file link records whose blobs
   hold PNG files), meshes are "KQB" .x text files, templates are "KQB" object
   records, stock sounds are "KQB" WAV files, catalogues are "TEXT" XML. */
#ifndef ORVENDEL_RESOURCES_LIBRARY_IDS_H
#define ORVENDEL_RESOURCES_LIBRARY_IDS_H

/* Effects (RT_RCDATA). */
#define LORVASK_FX_FLAME_DISTORTION 63
#define LORVASK_FX_MASK_PAINTING 74
#define LORVASK_FX_BACKGROUND_COPY 75
#define LORVASK_FX_FLICKERING_LIGHT 76
#define LORVASK_FX_WAVES 77
#define LORVASK_FX_PATTERN_BRUSH 78
#define LORVASK_FX_UNDERWATER 88
#define LORVASK_FX_WATER 90
#define LORVASK_FX_MOVE 91
#define LORVASK_FX_FIRE 92
#define LORVASK_FX_GLOW_FIZZ 95
#define LORVASK_FX_DISCHARGE 97
#define LORVASK_FX_GLOW 98
#define LORVASK_FX_EXPAND 102
#define LORVASK_FX_RADIAL_WAVE 103
/* Named by the explosion and text templates rather than by the programs. */
#define LORVASK_FX_EXPLOSION 96
#define LORVASK_FX_TEXT 99

/* Pictures ("KQB" frame sets). */
#define LORVASK_PIC_STOCK 5
#define LORVASK_PIC_BUTTERFLY_BODY 6
#define LORVASK_PIC_FLAME_LIGHT_FIRE 7
#define LORVASK_PIC_FIRE_NOISE 8
#define LORVASK_PIC_GLYPHS 40
#define LORVASK_PIC_GLASS_HIGHLIGHT 58
#define LORVASK_PIC_GLASS_SHADE 59
#define LORVASK_PIC_GLASS_STAND 60
#define LORVASK_PIC_FLAME_BUMP 62
#define LORVASK_PIC_CLOCK_FACE 71
#define LORVASK_PIC_CLOCK_HANDS 72
#define LORVASK_PIC_WATER_BUMP 89
#define LORVASK_PIC_FIRE_SHAPE 93
#define LORVASK_PIC_FIRE_NOISE_STREAKS 94
/* Named by the pattern brush templates rather than by the programs. */
#define LORVASK_PIC_PATTERN 79
/* Named by the particle templates: birds (a strip of 4 wing beats), fish,
   ghost, sparkle, fog cloud, lightning bolt, light ray. */
#define LORVASK_PIC_BIRDS 140
#define LORVASK_PIC_FISH 141
#define LORVASK_PIC_GHOST 142
#define LORVASK_PIC_SPARKLE 143
#define LORVASK_PIC_FOG 144
#define LORVASK_PIC_LIGHTNING 145
#define LORVASK_PIC_LIGHT_RAY 146
/* Named by the flowing and placed templates: rain drop, grass blade, flower,
   sparking discharge (a strip of 4 frames). */
#define LORVASK_PIC_RAIN_DROP 147
#define LORVASK_PIC_GRASS_BLADE 148
#define LORVASK_PIC_FLOWER 149
#define LORVASK_PIC_DISCHARGE 150
/* Named by the butterfly and falling-leaves templates. */
#define LORVASK_PIC_BUTTERFLY_WING 80
#define LORVASK_PIC_LEAF 82
/* The backgrounds of the example projects (1024 x 768). */
#define LORVASK_PIC_EXAMPLE_AQUARIUM 151
#define LORVASK_PIC_EXAMPLE_FOREST 152
#define LORVASK_PIC_EXAMPLE_MATRIX_CODE 153
#define LORVASK_PIC_EXAMPLE_SEASCAPE 154

/* Meshes ("KQB" .x text). */
#define LORVASK_MESH_BUTTERFLY_BODY 68
#define LORVASK_MESH_BUTTERFLY_WING 69
#define LORVASK_MESH_CLOCK 70
/* Named by the falling-leaves template. */
#define LORVASK_MESH_LEAF 81

/* Add-object catalogues ("TEXT"). */
#define LORVASK_CATALOGUE_STATIONARY 988
#define LORVASK_CATALOGUE_MOVING 989
#define LORVASK_CATALOGUE_MOVING_MORE 990
#define LORVASK_CATALOGUE_STATIONARY_MORE 991
#define LORVASK_CATALOGUE_BRUSHES 992

/* The sample add-on libraries addon_001.dll and addon_002.dll: each holds a
   moving and a stationary catalogue under the ids of the stock library's
   second catalogues, the templates they name, and the pictures that those
   templates show (under the stock ids). */
#define ADDON_CATALOGUE_MOVING 990
#define ADDON_CATALOGUE_STATIONARY 991

/* Strings. */
#define LORVASK_STR_EXAMPLE_AQUARIUM 401
#define LORVASK_STR_EXAMPLE_FOREST 402
#define LORVASK_STR_EXAMPLE_MATRIX_CODE 403
#define LORVASK_STR_EXAMPLE_SEASCAPE 404
#define LORVASK_STR_NO_FILE 547

/* Lorvask_sound.dll: the sound catalogue ("TEXT"), the sound templates ("KQB"
   object records of the WAV sound class, under the ids that the catalogue
   names) and the stock sounds that the templates link ("KQB" WAV files under
   ids of their own: a link into a library names a "KQB" resource). */
#define LORVASK_SOUND_CATALOGUE 993
#define LORVASK_SOUND_CHIME 2001
#define LORVASK_SOUND_RAIN 2002
#define LORVASK_SOUND_CHIRP 2003
#define LORVASK_SOUND_WAV_CHIME 2101
#define LORVASK_SOUND_WAV_RAIN 2102
#define LORVASK_SOUND_WAV_CHIRP 2103

#endif
