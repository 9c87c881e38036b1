# drive_file_bytes(<file> <bytes var> <count var>): the file's bytes as C array initialisers,
# "0x12," each, sixteen a line; and how many there are.
function(drive_file_bytes input bytes_var count_var)
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  string(REPEAT "[0-9a-f]" 32 line_of_16)
  string(REGEX REPLACE "(${line_of_16})" "\\1\n    " lines "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${lines}")
  set(${bytes_var} "${bytes}" PARENT_SCOPE)
  set(${count_var} "${byte_count}" PARENT_SCOPE)
endfunction()
