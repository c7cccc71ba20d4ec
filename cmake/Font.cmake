# The game's font, from Debian's fonts-dejavu-core (or -DKORVO_FONT_SOURCE=file).
# The test programs and benchmarks that print text load the same file.
find_file(KORVO_FONT_SOURCE DejaVuSansMono.ttf
          PATHS /usr/share/fonts /usr/local/share/fonts
          PATH_SUFFIXES truetype/dejavu
          DOC "The TrueType font copied into the game directory as data/font.ttf")
