# R sample
hallo <- function(name) {
  paste("Hallo", name, 42L)
}
x <- c(1, 2, 3)
print(hallo("Welt"))
