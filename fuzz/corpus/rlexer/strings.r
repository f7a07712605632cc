x <- "multi
line" ; y <- 'a\'b'
# c
0x1F 1e-3 1L `q`
"""tri"""
