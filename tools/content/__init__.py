"""Content pack build: sources in content/ become the pack the app reads."""
