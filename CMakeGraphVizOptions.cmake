# What `cmake -S . -B build --graphviz=build/layers.dot` draws: the layer libraries of src/,
# without the programs (tests, benchmarks, the app) and the outside libraries.
set(GRAPHVIZ_GRAPH_NAME "bajkolin layers")
set(GRAPHVIZ_EXECUTABLES FALSE)
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_CUSTOM_TARGETS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^bk_fuzz")
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
